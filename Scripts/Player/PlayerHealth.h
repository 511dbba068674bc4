#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"

class AudioClip;
class AudioSource;
class PlayerMovementController;

// The player's one flag of health: the first hazard freezes the ball and raises the damage event;
// further damage is ignored until the level flow makes the player damagable again.
class PlayerHealth : public Component {
    DECLARE_COMPONENT(PlayerHealth);

public:
    // Raised once per damage, after the ball was frozen.
    Event<> on_damage_received_event;

    bool IsDamagable() const { return m_is_damagable; }
    void ReceiveDamage();
    void MakePlayerDamagable(bool is_damagable);

private:
    Ref<AudioSource> m_source;
    const AudioClip* m_damage_sound = nullptr;
    Ref<PlayerMovementController> m_movementController;
    bool m_is_damagable = true;
};
