/*
 * Keeps two sets of platforms opposed and a set of switches in step with them. The creation hook
 * and a touched switch both go through OnSwitchTouched, which pushes one state out to the group
 * and stores nothing itself.
 */
#include "Scripts/Obstacles/ABPlatform/ABPlatforms.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Scripts/Obstacles/ABPlatform/Platform.h"
#include "Scripts/Obstacles/ABPlatform/Switch.h"

REGISTER_COMPONENT(ABPlatforms) {
    r.Field("m_A_platforms", &ABPlatforms::m_A_platforms)
        .Field("m_B_platforms", &ABPlatforms::m_B_platforms)
        .Field("m_switchs", &ABPlatforms::m_switchs)
        .Field("m_initial_state", &ABPlatforms::m_initial_state)
        .Validate([](const ABPlatforms& a, ValidationErrors& e) {
            // The opposite state is made by negation, so 0 would give both sets the same state.
            if (!Platform::IsGroupState(a.m_initial_state))
                e.Add("m_initial_state", "must be 1 or -1");
        });
}

void ABPlatforms::OnCreate() {
    OnSwitchTouched(m_initial_state);
}

void ABPlatforms::OnSwitchTouched(int index) {
    for (const Ref<Platform>& platform : m_A_platforms)
        platform->ChangeState(index);
    for (const Ref<Platform>& platform : m_B_platforms)
        platform->ChangeState(-index);
    for (const Ref<Switch>& group_switch : m_switchs)
        group_switch->SetState(index);
}
