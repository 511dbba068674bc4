#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"

// Where the kit's character gets its jump, dash and attack keys.
class PlayerInputPlatformer : public Component {
    DECLARE_COMPONENT(PlayerInputPlatformer);

public:
    // Raised as each key goes down.
    inline static Event<> OnJumpKeyDownEvent;
    inline static Event<> OnDashKeyDownEvent;
    inline static Event<> OnAttackKeyDownEvent;

    ~PlayerInputPlatformer() override = 0;

    // Held now.
    virtual bool IsJumpKeyPressed() const { return false; }
    virtual bool IsDashKeyPressed() const { return false; }
    virtual bool IsAttackKeyPressed() const { return false; }
};
