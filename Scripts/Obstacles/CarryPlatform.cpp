/*
 * A landing hangs the ball under m_movable_parent and starts the walk; the trigger exit reverses
 * the parenting but leaves the walk running. m_is_carrying_player links the two, so an exit
 * without a landing before it changes nothing.
 */
#include "Scripts/Obstacles/CarryPlatform.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Collision2D.h"
#include "Scripts/Obstacles/MovableObject.h"

REGISTER_COMPONENT(CarryPlatform) {
    r.Field("m_movable_parent", &CarryPlatform::m_movable_parent)
        .Field("m_movement_manager", &CarryPlatform::m_movement_manager)
        .Optional("m_player_parent", &CarryPlatform::m_player_parent)
        .State("m_is_carrying_player", &CarryPlatform::m_is_carrying_player);
}

void CarryPlatform::Prepare() {
    m_movable_parent->MakeRoomForChild();
}

void CarryPlatform::OnCollisionEnter(const Collision2D& collision) {
    // A one-way platform passed from below reports the contact with its response off.
    if (!collision.enabled || !collision.game_object->CompareTag("Player"))
        return;
    GameObject& player = *collision.game_object;
    // Stored once only: on a later contact the ball may already hang under m_movable_parent, which
    // must not be taken for its old parent.
    if (!m_player_parent)
        m_player_parent = player.Parent();
    player.SetParent(m_movable_parent);
    m_is_carrying_player = true;
    m_movement_manager->StartMoving();
}

void CarryPlatform::OnTriggerExit(Collider2D& other) {
    if (!other.gameObject().CompareTag("Player") || !m_is_carrying_player)
        return;
    other.gameObject().SetParent(m_player_parent);
    m_is_carrying_player = false;
}
