/*
 * Runs one endless sequence that alternates a random wait with the animator's trigger. OnCreate
 * fetches the animator before Start launches the sequence, which uses it unchecked.
 */
#include "Scripts/Player/PlayerBlink.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Random.h"

namespace {
constexpr float MIN_BLINK_WAIT = 5.0f;
constexpr float MAX_BLINK_WAIT = 9.0f;
} // namespace

REGISTER_COMPONENT(PlayerBlink) {
    r.State("m_animator", &PlayerBlink::m_animator)
        .State("m_blink_coroutine", &PlayerBlink::m_blink_coroutine)
        .Validate([](const PlayerBlink& b, ValidationErrors& e) {
            if (!b.GetComponent<Animator>())
                e.Add("m_animator", "the object needs an Animator");
        });
}

void PlayerBlink::OnCreate() {
    m_animator = GetComponent<Animator>();
}

void PlayerBlink::Start() {
    m_blink_coroutine = StartSequence(Blink());
}

Sequence PlayerBlink::Blink() {
    while (true) {
        // The wait comes first and is drawn anew on each pass, so no blink happens in the first 5
        // seconds.
        co_await Seconds(Random::Range(MIN_BLINK_WAIT, MAX_BLINK_WAIT));
        m_animator->SetTrigger("Blink");
    }
}
