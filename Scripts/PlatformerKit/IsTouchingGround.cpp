/*
 * Turns ray probes into landing and leaving events. FixedUpdate compares a fresh probe with the
 * result of the previous tick and raises an event only on a change, so ground results of no, yes,
 * yes, no raise one landing and one leaving.
 */
#include "Scripts/PlatformerKit/IsTouchingGround.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Physics2D.h"

REGISTER_COMPONENT(IsTouchingGround) {
    r.Field("m_ground_mask", &IsTouchingGround::m_ground_mask)
        .Field("m_jump_raycast_distance", &IsTouchingGround::m_jump_raycast_distance)
        .Field("m_jump_raycast_amplitude", &IsTouchingGround::m_jump_raycast_amplitude)
        .State("m_is_touching_ground", &IsTouchingGround::m_is_touching_ground)
        .State("m_grounded_at_last_tick", &IsTouchingGround::m_grounded_at_last_tick);
}

bool IsTouchingGround::IsPlayerTouchingGround() {
    // The side rays are cast only if the ones before them miss. An object at x = 2 with an
    // amplitude of 3 probes at 2, 5 and -1.
    m_is_touching_ground = Probe(0.0f) || Probe(m_jump_raycast_amplitude) || Probe(-m_jump_raycast_amplitude);
    return m_is_touching_ground;
}

bool IsTouchingGround::Probe(float x_offset) const {
    const Vector2 origin = gameObject().Position().XY() + Vector2(x_offset, 0.0f);
    return static_cast<bool>(
        Physics2D::Raycast(origin, Vector2(0.0f, -1.0f), m_jump_raycast_distance, m_ground_mask));
}

void IsTouchingGround::FixedUpdate() {
    const bool grounded = IsPlayerTouchingGround();
    if (grounded == m_grounded_at_last_tick)
        return;
    // Stored before the event is raised, so the change is already recorded when the listeners run.
    m_grounded_at_last_tick = grounded;
    (grounded ? OnGroundTouchedEvent : OnStopTouchingGroundEvent).Raise();
}
