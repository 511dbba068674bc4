/*
 * Turns the foot's trigger contacts into kicks while the leg extends. Enter and stay can both
 * start a kick through Legs::OnFootTouch, m_is_on_collison keeps one contact from kicking twice,
 * and exit clears it.
 */
#include "Scripts/Player/LegCollisions.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collider2D.h"
#include "Scripts/Player/IFootSurface.h"
#include "Scripts/Player/Legs.h"

REGISTER_COMPONENT(LegCollisions) {
    r.Optional("m_legs", &LegCollisions::m_legs).State("m_is_on_collison", &LegCollisions::m_is_on_collison);
}

void LegCollisions::OnTriggerEnter(Collider2D& other) {
    if (!m_legs || !m_legs->IsElonging())
        return;
    if (IsGround(other) && !m_is_on_collison) {
        m_is_on_collison = true;
        m_legs->OnFootTouch();
    }
    // Looked up for ground and other colliders alike. It comes after the kick, which may already
    // have ended the extension.
    if (auto* surface = other.gameObject().GetComponent<IFootSurface>())
        surface->OnFootTouched();
}

void LegCollisions::OnTriggerStay(Collider2D& other) {
    if (!m_legs || !IsGround(other) || m_is_on_collison)
        return;
    // Catches a foot that was already inside ground when the extension began, since no new enter
    // arrives for it.
    if (m_legs->IsElonging()) {
        m_is_on_collison = true;
        m_legs->OnFootTouch();
    }
}

void LegCollisions::OnTriggerExit(Collider2D& other) {
    // NOTE: leaving any one ground collider re-arms the kick, even while the foot overlaps another.
    if (m_legs && IsGround(other) && m_is_on_collison)
        m_is_on_collison = false;
}

bool LegCollisions::IsGround(const Collider2D& other) {
    return other.gameObject().Layer() == Layers::GROUND;
}
