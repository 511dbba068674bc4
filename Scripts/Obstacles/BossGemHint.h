#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Scripts/Joystick/IJoystickInputReceiver.h"

class CircleCollider2D;

// Tells how a gem breaks once the player has missed one: a release while the ball lies near an
// unbroken gem that leaves it unbroken shows the hint for a while. A joystick receiver.
class BossGemHint : public Component, public IJoystickInputReceiver {
    DECLARE_COMPONENT(BossGemHint);

public:
    void UpdateRotation(Vector2 direction) override;
    void OnTouchEnded(Vector2 last_direction) override;

private:
    // The unbroken gem (its foot area) nearest the ball within m_reach, or nullptr.
    Ref<CircleCollider2D> GemInReach() const;
    Sequence ShowHintAfterMiss(Ref<CircleCollider2D> gem);

    std::vector<Ref<CircleCollider2D>> m_gems;
    Ref<GameObject> m_ball;
    Ref<GameObject> m_hint;
    float m_reach = 2.0f;
    float m_show_time = 6.0f;
    SequenceHandle m_hint_coroutine;
};
