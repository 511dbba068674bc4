#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Vector.h"

class Rigidbody2D;

// Owner of the ball's physics body: the kick, and the freeze and release other parts ask for.
class PlayerMovementController : public Component {
    DECLARE_COMPONENT(PlayerMovementController);

public:
    // The ball's body; others set its velocity, spin and body type directly.
    Rigidbody2D* Rigidbody() const { return m_rigidbody; }
    // Zeroes velocity and spin, then pushes with jump_direction * legs_force for one step (z ignored).
    void Jump(Vector3 jump_direction, float legs_force);
    // Stops the ball and makes its body static.
    void FreezePlayerMovement();
    // Stops the ball and makes its body dynamic again.
    void EnablePlayerMovement();

    void OnCreate() override;

private:
    Ref<Rigidbody2D> m_rigidbody;
};
