#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Vector.h"

class LineRenderer;

// Draws a line renderer's polyline progressively, point after point, when an animation event
// asks for it.
class LineRenderAnimation : public Component {
    DECLARE_COMPONENT(LineRenderAnimation);

public:
    void Start() override;
    void StartLineAnimation();

private:
    Sequence AnimateLine();
    // Moves the head from a toward b; every point after index i follows it.
    Sequence GrowSegment(int i);

    float m_animation_duration = 0.0f; // seconds
    Ref<LineRenderer> m_line_renderer;
    std::vector<Vector3> m_points;
    int m_points_count = 0;
};
