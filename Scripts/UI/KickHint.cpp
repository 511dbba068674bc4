/*
 * Shows and hides the hint from two events that Start subscribes to: OnKick counts towards hiding
 * it, OnDeath towards showing it. Each count restarts once it has done its work.
 */
#include "Scripts/UI/KickHint.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Scripts/Player/Legs.h"
#include "Scripts/Player/PlayerHealth.h"

REGISTER_COMPONENT(KickHint) {
    r.Field("m_hint", &KickHint::m_hint)
        .Field("m_legs", &KickHint::m_legs)
        .Field("m_player_health", &KickHint::m_player_health)
        .Field("m_kicks_to_leave", &KickHint::m_kicks_to_leave)
        .Field("m_deaths_to_return", &KickHint::m_deaths_to_return)
        .Field("m_same_place_distance", &KickHint::m_same_place_distance)
        .State("m_kicks", &KickHint::m_kicks)
        .State("m_deaths_here", &KickHint::m_deaths_here)
        .Validate([](const KickHint& hint, ValidationErrors& errors) {
            if (hint.m_kicks_to_leave < 1)
                errors.Add("m_kicks_to_leave", "must be at least 1");
            if (hint.m_deaths_to_return < 1)
                errors.Add("m_deaths_to_return", "must be at least 1");
        });
}

void KickHint::Start() {
    m_kick_listener = m_legs->on_foot_touched_ground_event.Add([this] { OnKick(); });
    m_death_listener = m_player_health->on_damage_received_event.Add([this] { OnDeath(); });
}

void KickHint::OnKick() {
    // Kicks made while the hint is hidden do not count towards the next time it shows.
    if (!m_hint->ActiveSelf())
        return;
    if (++m_kicks < m_kicks_to_leave)
        return;
    m_kicks = 0;
    m_hint->SetActive(false);
}

void KickHint::OnDeath() {
    const Vector2 here = m_player_health->gameObject().Position().XY();
    // The distance is taken from the previous death, not the first of the run: with a limit of 3,
    // deaths at x 0, 2 and 4 are all one place. A count of 0 means there is no run to continue.
    const bool same_place =
        m_deaths_here > 0 && Vector2::Distance(here, m_last_death) <= m_same_place_distance;
    // A death elsewhere starts a new run and is itself the first of it.
    m_deaths_here = same_place ? m_deaths_here + 1 : 1;
    m_last_death = here;
    if (m_deaths_here < m_deaths_to_return)
        return;
    m_deaths_here = 0;
    m_kicks = 0;
    m_hint->SetActive(true);
}
