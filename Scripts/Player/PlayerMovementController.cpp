/*
 * Changes the motion of the body that OnCreate fetches, so no other method may run before it. Jump
 * does not touch the body type.
 */
#include "Scripts/Player/PlayerMovementController.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Rigidbody2D.h"

REGISTER_COMPONENT(PlayerMovementController) {
    r.State("m_rigidbody", &PlayerMovementController::m_rigidbody).Requires<Rigidbody2D>();
}

void PlayerMovementController::OnCreate() {
    m_rigidbody = GetComponent<Rigidbody2D>();
}

void PlayerMovementController::Jump(Vector3 jump_direction, float legs_force) {
    // Clearing the old motion makes the kick's result independent of how the ball was falling or
    // spinning.
    m_rigidbody->SetVelocity(Vector2());
    m_rigidbody->SetAngularVelocity(0.0f);
    // The direction is not normalized: (0, 2) with force 100 pushes with (0, 200).
    m_rigidbody->AddForce(Vector2(jump_direction.x * legs_force, jump_direction.y * legs_force),
                          ForceMode2D::Force);
}

void PlayerMovementController::FreezePlayerMovement() {
    m_rigidbody->SetVelocity(Vector2());
    m_rigidbody->SetBodyType(RigidbodyType2D::Static);
}

void PlayerMovementController::EnablePlayerMovement() {
    m_rigidbody->SetVelocity(Vector2());
    m_rigidbody->SetBodyType(RigidbodyType2D::Dynamic);
}
