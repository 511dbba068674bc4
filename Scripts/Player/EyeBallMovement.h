#pragma once
#include "Platform/Core/Component.h"
#include "Scripts/Joystick/IJoystickInputReceiver.h"

// The ball's eyes, a joystick receiver: while the player drags they look away from the drag,
// the way the ball will fly, and on release they go back to the middle of their parent.
class EyeBallMovement : public Component, public IJoystickInputReceiver {
    DECLARE_COMPONENT(EyeBallMovement);

public:
    void UpdateRotation(Vector2 direction) override;
    void OnTouchEnded(Vector2 last_direction) override;

private:
    float m_max_movement_distance = 0.2f;
};
