#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Vector.h"

class FollowCameraBody;

// A trigger zone: when the ball enters, the offset and the vertical damping of the camera tagged
// "PlayerCamera" move to new values at a rate of m_modifier_duration changes per second.
class CameraModifier : public Component {
    DECLARE_COMPONENT(CameraModifier);

public:
    void OnCreate() override;
    void OnTriggerEnter(Collider2D& other) override;

private:
    Sequence Modify();
    // The change's progress after current_value seconds.
    float NormalizeTime(float current_value) const;

    Vector3 m_camera_offset;
    float y_damping = 0.0f;
    float m_modifier_duration = 0.0f;
    Ref<FollowCameraBody> m_transposer;
    bool is_modifying = false;
};
