#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/DrawnPose.h"
#include "Platform/Core/GameObject.h"

// A background or foreground object that takes on m_multiplier of the main camera's movement
// since a reference position: 0 stays put in the world, 1 stays put on the screen, between
// looks farther than the level. Placed on every physics tick; drawn where the same rule puts it
// for the camera's drawn position, so that it glides with the view between ticks.
class ParallaxLayer : public Component, public DrawnPose {
    DECLARE_COMPONENT(ParallaxLayer);

public:
    void OnCreate() override;
    void FixedUpdate() override;
    bool DrawnPoseOf(const DrawShift& inherited, Vector2& position, float& degrees) const override;

private:
    // Where the layer stands for a camera at camera.
    Vector3 PlaceFor(Vector3 camera) const;

    float m_multiplier = 0.0f;
    bool m_horizontalOnly = false;
    bool m_use_current_camera_pos = true;
    Vector3 m_start_camera_pos;
    Ref<GameObject> m_camera_transform;
    Vector3 m_start_pos;
};
