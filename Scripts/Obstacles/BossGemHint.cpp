/*
 * Watches joystick releases and shows a hint when one near an unbroken gem fails to break it.
 * OnTouchEnded picks the gem, then ShowHintAfterMiss waits and looks at that gem's collider, which
 * BossGem switches off as soon as its break starts. One sequence runs at a time, tracked by
 * m_hint_coroutine.
 */
#include "Scripts/Obstacles/BossGemHint.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/CircleCollider2D.h"

REGISTER_COMPONENT(BossGemHint) {
    r.Field("m_gems", &BossGemHint::m_gems)
        .Field("m_ball", &BossGemHint::m_ball)
        .Field("m_hint", &BossGemHint::m_hint)
        .Field("m_reach", &BossGemHint::m_reach)
        .Field("m_show_time", &BossGemHint::m_show_time)
        .State("m_hint_coroutine", &BossGemHint::m_hint_coroutine);
}

namespace {
// Longer than the leg takes to reach out, so a foot that strikes the gem has broken it by then.
constexpr float MISS_CHECK_DELAY = 0.4f;
} // namespace

void BossGemHint::UpdateRotation(Vector2) {}

void BossGemHint::OnTouchEnded(Vector2 last_direction) {
    if (last_direction.Magnitude() == 0.0f)
        return;
    Ref<CircleCollider2D> gem = GemInReach();
    if (!gem)
        return;
    // A new release replaces the running sequence but leaves the hint object as it is, so a hint
    // already on stays visible until the new check decides.
    if (m_hint_coroutine)
        StopSequence(m_hint_coroutine);
    m_hint_coroutine = StartSequence(ShowHintAfterMiss(gem));
}

Ref<CircleCollider2D> BossGemHint::GemInReach() const {
    Ref<CircleCollider2D> nearest;
    // Starting from the reach makes one comparison do both jobs: with a reach of 2, a gem at 2.5
    // is passed over, and of two at 1.5 and 1.2 the second wins.
    float nearest_distance = m_reach;
    for (const Ref<CircleCollider2D>& gem : m_gems) {
        // A broken gem's foot area is off.
        if (!gem->IsEnabled())
            continue;
        const float distance = (gem->gameObject().Position().XY() - m_ball->Position().XY()).Magnitude();
        if (distance <= nearest_distance) {
            nearest = gem;
            nearest_distance = distance;
        }
    }
    return nearest;
}

Sequence BossGemHint::ShowHintAfterMiss(Ref<CircleCollider2D> gem) {
    co_await Seconds(MISS_CHECK_DELAY);
    if (!gem->IsEnabled()) {
        // Clears a hint that an earlier, replaced sequence had left on.
        m_hint->SetActive(false);
        m_hint_coroutine = {};
        co_return;
    }
    m_hint->SetActive(true);
    co_await Seconds(m_show_time);
    m_hint->SetActive(false);
    m_hint_coroutine = {};
}
