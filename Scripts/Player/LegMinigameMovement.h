#pragma once
#include "Platform/Core/Component.h"

class Rigidbody2D;

// The minigame's leg, driven like a vehicle: forward along its local x axis at a speed set by the
// joystick's deflection, its heading swinging toward the drag.
class LegMinigameMovement : public Component {
    DECLARE_COMPONENT(LegMinigameMovement);

public:
    // Velocity along the leg's local right axis, m_speed at magnitude 1.
    void Move(float magnitude);
    // Turns toward the direction by at most m_rotation_speed x magnitude degrees; not below 0.1.
    void Rotate(float direction_x, float direction_y, float magnitude);
    void StopMovement();

private:
    Ref<Rigidbody2D> m_rigidbody;
    float m_speed = 0.0f;
    float m_rotation_speed = 0.0f;
};
