#include "Scripts/Player/LegsAnimation.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Scripts/Player/Legs.h"

REGISTER_COMPONENT(LegsAnimation) {
    r.Field("m_legs", &LegsAnimation::m_legs);
}

void LegsAnimation::ElongLeg(Vector2 direction, float movement_duration, bool return_leg) {
    // NOTE: nothing turns kicks back on; a scripted leg ends kicking for the rest of the scene.
    m_legs->SetIs_collision_enabled(false);
    StartSequence(m_legs->AnimationElongLeg(direction, movement_duration, return_leg));
}

void LegsAnimation::ReturnLeg(float movement_duration) {
    m_legs->SetIs_collision_enabled(false);
    StartSequence(m_legs->AnimationReturngLeg(movement_duration));
}
