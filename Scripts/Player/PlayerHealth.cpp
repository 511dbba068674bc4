/*
 * Lets one hit through and then locks itself: ReceiveDamage plays the sound, freezes the ball,
 * raises the event and clears the flag, which MakePlayerDamagable sets again.
 */
#include "Scripts/Player/PlayerHealth.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Scripts/Player/PlayerMovementController.h"

REGISTER_COMPONENT(PlayerHealth) {
    r.Field("m_source", &PlayerHealth::m_source)
        .Field("m_damage_sound", &PlayerHealth::m_damage_sound)
        .Field("m_movementController", &PlayerHealth::m_movementController)
        .State("m_is_damagable", &PlayerHealth::m_is_damagable);
}

void PlayerHealth::ReceiveDamage() {
    if (!m_is_damagable)
        return;
    m_source->PlayOneShot(m_damage_sound);
    // The freeze comes before the event, so listeners that release or move the ball are not
    // overruled by it.
    m_movementController->FreezePlayerMovement();
    on_damage_received_event.Raise();
    // NOTE: this wins over a listener that made the player damagable again.
    m_is_damagable = false;
}

void PlayerHealth::MakePlayerDamagable(bool is_damagable) {
    m_is_damagable = is_damagable;
}
