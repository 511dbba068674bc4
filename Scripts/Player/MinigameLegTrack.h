#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Vector.h"

class LineRenderer;

// Draws the path its object travels: a new point each time it has gone m_min_delta from the last.
class MinigameLegTrack : public Component {
    DECLARE_COMPONENT(MinigameLegTrack);

public:
    void Start() override;
    void Update() override;

private:
    Ref<LineRenderer> m_linerender;
    float m_min_delta = 0.0f;
    Vector3 lastPosition;
};
