#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

// A background or foreground object that takes on m_multiplier of the main camera's movement
// since a reference position: 0 stays put in the world, 1 stays put on the screen, between
// looks farther than the level. Placed on every physics tick.
class ParallaxLayer : public Component {
    DECLARE_COMPONENT(ParallaxLayer);

public:
    void OnCreate() override;
    void FixedUpdate() override;

private:
    float m_multiplier = 0.0f;
    bool m_horizontalOnly = false;
    bool m_use_current_camera_pos = true;
    Vector3 m_start_camera_pos;
    Ref<GameObject> m_camera_transform;
    Vector3 m_start_pos;
};
