#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

class Animator;

// Makes the ball blink: every 5 to 9 seconds it sets the "Blink" trigger of the animator on
// its object.
class PlayerBlink : public Component {
    DECLARE_COMPONENT(PlayerBlink);

public:
    void OnCreate() override;
    void Start() override;

private:
    Sequence Blink();

    Ref<Animator> m_animator;
    SequenceHandle m_blink_coroutine;
};
