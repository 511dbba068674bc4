/*
 * Stops the ball on contact and plays a guarded sound. The is_collider flag picks which of the two
 * physics callbacks counts, and both lead to SandHit, which zeroes the body's motion. A sequence
 * handle shared by SandHit and PlaySfxCoroutine limits the sound but not the stop.
 */
#include "Scripts/Obstacles/Sand.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Collision2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Player/PlayerMovementController.h"

REGISTER_COMPONENT(Sand) {
    r.State("playerMovementController", &Sand::playerMovementController)
        .State("m_audio_source", &Sand::m_audio_source)
        .State("m_play_sfx_coroutine", &Sand::m_play_sfx_coroutine)
        .Field("is_collider", &Sand::is_collider)
        .Field("m_sand_hit_sfx", &Sand::m_sand_hit_sfx)
        .Requires<AudioSource>();
}

namespace {
constexpr float SFX_GUARD_TIME = 1.0f;
} // namespace

void Sand::OnCreate() {
    m_audio_source = GetComponent<AudioSource>();
}

// Works only in solid mode, and a contact that is switched off does not count.
void Sand::OnCollisionEnter(const Collision2D& collision) {
    if (!is_collider || !collision.enabled || !collision.game_object->CompareTag("Player"))
        return;
    SandHit(*collision.game_object);
}

void Sand::OnTriggerEnter(Collider2D& other) {
    if (is_collider || !other.gameObject().CompareTag("Player"))
        return;
    SandHit(other.gameObject());
}

void Sand::SandHit(GameObject& player) {
    playerMovementController = player.GetComponent<PlayerMovementController>();
    if (!playerMovementController)
        return;
    Rigidbody2D& body = *playerMovementController->Rigidbody();
    body.SetVelocity({0.0f, 0.0f});
    body.SetAngularVelocity(0.0f);
    // The held handle mutes repeats: with touches at 0, 0.4 and 1.1 s the ball stops three times,
    // but the sound plays at 0 and 1.1 s.
    if (!m_play_sfx_coroutine)
        m_play_sfx_coroutine = StartSequence(PlaySfxCoroutine());
}

Sequence Sand::PlaySfxCoroutine() {
    m_audio_source->PlayOneShot(m_sand_hit_sfx);
    co_await Seconds(SFX_GUARD_TIME);
    // Emptying the handle is what lets the next hit play the sound again.
    m_play_sfx_coroutine = {};
}
