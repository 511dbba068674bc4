/*
 * A player's ball that can be damaged is hurt first and then made a child of this object.
 */
#include "Scripts/Obstacles/CarryThorns.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collider2D.h"
#include "Scripts/Player/PlayerHealth.h"

REGISTER_COMPONENT(CarryThorns) {}

void CarryThorns::Prepare() {
    gameObject().MakeRoomForChild();
}

void CarryThorns::OnTriggerEnter(Collider2D& other) {
    if (!other.gameObject().CompareTag("Player"))
        return;
    PlayerHealth* player_health = other.GetComponent<PlayerHealth>();
    // A ball that cannot be damaged now is not attached either.
    if (!player_health || !player_health->IsDamagable())
        return;
    player_health->ReceiveDamage();
    player_health->gameObject().SetParent(&gameObject());
}
