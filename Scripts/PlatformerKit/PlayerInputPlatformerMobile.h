#pragma once
#include "Scripts/PlatformerKit/PlayerInputPlatformer.h"

// The on-screen jump button: its press and release call OnJumpButtonDown and OnJumpButtonUp.
class PlayerInputPlatformerMobile : public PlayerInputPlatformer {
    DECLARE_COMPONENT(PlayerInputPlatformerMobile);

public:
    bool IsJumpKeyPressed() const override { return m_is_jump_button_pressed; }

    // NOTE: the jump event goes out before the button counts as held.
    void OnJumpButtonDown();
    void OnJumpButtonUp();

private:
    bool m_is_jump_button_pressed = false;
};
