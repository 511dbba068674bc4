#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"
#include "Scripts/Joystick/IJoystickInputReceiver.h"

class FollowCamera;
class FollowCameraBody;
class Rigidbody2D;

// Shifts the follow camera's horizontal offset toward where the ball is about to go: the
// launch direction while the player aims, else the ball's horizontal travel; with neither it
// eases the camera back toward the centre. A joystick receiver on the follow camera's object.
class CameraLookAhead : public Component, public IJoystickInputReceiver {
    DECLARE_COMPONENT(CameraLookAhead);

public:
    void UpdateRotation(Vector2 direction) override;
    void OnTouchEnded(Vector2 last_direction) override;

    void Start() override;
    void FixedUpdate() override;

private:
    // -1, 0 or +1.
    float GetCurrentDirection() const;
    void EaseToCentre(float dt);

    Ref<FollowCamera> m_camera;
    Ref<Rigidbody2D> m_target;
    float m_max_camera_offset = 2.5f;
    float m_camera_movement_speed = 3.0f;
    int m_initial_camera_offset = 0;
    Ref<FollowCameraBody> m_transposer;
    float m_direction = 0.0f;
    float m_input_horizontal_axis = 0.0f;
};
