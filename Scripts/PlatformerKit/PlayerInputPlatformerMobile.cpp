/*
 * Turns the press and release of an on-screen button into the kit's static jump event and a held
 * flag, which stays true from the press until the release call arrives.
 */
#include "Scripts/PlatformerKit/PlayerInputPlatformerMobile.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(PlayerInputPlatformerMobile) {
    r.Base<PlayerInputPlatformer>()
        .State("m_is_jump_button_pressed", &PlayerInputPlatformerMobile::m_is_jump_button_pressed)
        .Operation("OnJumpButtonDown", &PlayerInputPlatformerMobile::OnJumpButtonDown)
        .Operation("OnJumpButtonUp", &PlayerInputPlatformerMobile::OnJumpButtonUp);
}

void PlayerInputPlatformerMobile::OnJumpButtonDown() {
    OnJumpKeyDownEvent.Raise();
    m_is_jump_button_pressed = true;
}

void PlayerInputPlatformerMobile::OnJumpButtonUp() {
    m_is_jump_button_pressed = false;
}
