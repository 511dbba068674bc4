#pragma once
#include "Platform/Core/KeyCode.h"
#include "Scripts/PlatformerKit/PlayerInputPlatformer.h"

// Keys of the keyboard (or a game controller's buttons): only the jump key counts as held.
class PlayerInputPlatformerPC : public PlayerInputPlatformer {
    DECLARE_COMPONENT(PlayerInputPlatformerPC);

public:
    bool IsJumpKeyPressed() const override;
    bool IsDashKeyPressed() const override { return false; }
    bool IsAttackKeyPressed() const override { return false; }

    void Update() override;

private:
    KeyCode m_jump_key = KeyCode::None;
    KeyCode m_dash_key = KeyCode::None;
    KeyCode m_attack_key = KeyCode::None;
};
