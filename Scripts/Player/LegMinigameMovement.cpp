#include "Scripts/Player/LegMinigameMovement.h"

#include <cmath>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Rigidbody2D.h"

namespace {
constexpr float MIN_TURNING_MAGNITUDE = 0.1f;
constexpr float AIM_DISTANCE = 3.0f;
} // namespace

REGISTER_COMPONENT(LegMinigameMovement) {
    r.Field("m_rigidbody", &LegMinigameMovement::m_rigidbody)
        .Field("m_speed", &LegMinigameMovement::m_speed)
        .Field("m_rotation_speed", &LegMinigameMovement::m_rotation_speed);
}

void LegMinigameMovement::Move(float magnitude) {
    m_rigidbody->SetVelocity(gameObject().Right().XY() * magnitude * m_speed);
}

void LegMinigameMovement::Rotate(float direction_x, float direction_y, float magnitude) {
    if (magnitude < MIN_TURNING_MAGNITUDE)
        return;
    const Vector3 position = gameObject().Position();
    const Vector3 aim = position + Vector3(direction_x, direction_y) * AIM_DISTANCE;
    const Vector3 to_leg = position - aim;
    const float angle = std::atan2(to_leg.y, to_leg.x) * Mathf::RAD2DEG;
    // The aim lies ahead, so the angle back to the leg plus half a turn points local +x along it.
    const Rotation target = Rotation::Euler(0.0f, 0.0f, angle + 180.0f);
    // NOTE: the turn per call does not scale with the frame time.
    gameObject().SetRotation(
        Rotation::RotateTowards(gameObject().GetRotation(), target, m_rotation_speed * magnitude));
}

void LegMinigameMovement::StopMovement() {
    m_rigidbody->SetVelocity(Vector2());
}
