/*
 * Polls three configurable keys in Update and raises the matching static event for each one that
 * just went down, while the jump key's held state is read afresh on each query instead of being
 * stored.
 */
#include "Scripts/PlatformerKit/PlayerInputPlatformerPC.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Input/Input.h"

REGISTER_COMPONENT(PlayerInputPlatformerPC) {
    r.Base<PlayerInputPlatformer>()
        .Field("m_jump_key", &PlayerInputPlatformerPC::m_jump_key)
        .Field("m_dash_key", &PlayerInputPlatformerPC::m_dash_key)
        .Field("m_attack_key", &PlayerInputPlatformerPC::m_attack_key);
}

bool PlayerInputPlatformerPC::IsJumpKeyPressed() const {
    return Input::GetKey(m_jump_key);
}

void PlayerInputPlatformerPC::Update() {
    if (Input::GetKeyDown(m_jump_key))
        OnJumpKeyDownEvent.Raise();
    if (Input::GetKeyDown(m_dash_key))
        OnDashKeyDownEvent.Raise();
    if (Input::GetKeyDown(m_attack_key))
        OnAttackKeyDownEvent.Raise();
}
