#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"

class Legs;
class PlayerHealth;

// The hint on how to kick: it leaves once the player has kicked off ground m_kicks_to_leave times
// while it shows, and comes back after m_deaths_to_return deaths in a row at one place (each
// within m_same_place_distance of the one before).
class KickHint : public Component {
    DECLARE_COMPONENT(KickHint);

public:
    void Start() override;

private:
    void OnKick();
    void OnDeath();

    Ref<GameObject> m_hint;
    Ref<Legs> m_legs;
    Ref<PlayerHealth> m_player_health;
    int m_kicks_to_leave = 3;
    int m_deaths_to_return = 2;
    float m_same_place_distance = 3.0f;
    int m_kicks = 0;
    int m_deaths_here = 0;
    Vector2 m_last_death;
    Subscription m_kick_listener;
    Subscription m_death_listener;
};
