/*
 * Sets the object's world rotation outright in every late tick, not as a correction to the last
 * one, so no error builds up; joining and leaving the system on enable and disable decides when
 * those ticks come.
 */
#include "Platform/Animation/RotationConstraint.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/LateUpdateSystem.h"

REGISTER_COMPONENT(RotationConstraint) {
    r.Field("m_world_angle", &RotationConstraint::m_world_angle);
}

void RotationConstraint::OnEnable() {
    LateUpdateSystem<RotationConstraint>::Join(this);
}

void RotationConstraint::OnDisable() {
    LateUpdateSystem<RotationConstraint>::Leave(this);
}

void RotationConstraint::LateTick(float) {
    gameObject().SetRotation(Rotation::Euler(0.0f, 0.0f, m_world_angle));
}

bool RotationConstraint::DrawnPoseOf(const DrawShift& inherited, Vector2& position, float& degrees) const {
    position = inherited.Apply(gameObject().Position().XY());
    degrees = m_world_angle;
    return true;
}
