/*
 * Hands each trigger entry to a static check that needs both the "Player" tag and a PlayerHealth
 * on the collider; without either the touch has no effect.
 */
#include "Scripts/Obstacles/Thorns.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collider2D.h"
#include "Scripts/Player/PlayerHealth.h"

REGISTER_COMPONENT(Thorns) {}

void Thorns::OnTriggerEnter(Collider2D& other) {
    DamagePlayer(other);
}

void Thorns::DamagePlayer(Collider2D& other) {
    if (!other.gameObject().CompareTag("Player"))
        return;
    PlayerHealth* player_health = other.GetComponent<PlayerHealth>();
    if (!player_health)
        return;
    // A player that is not damagable ignores it.
    player_health->ReceiveDamage();
}
