/*
 * Replaces the velocity of a player that enters the trigger area, then holds two separate guards.
 * OnTriggerEnter stores the player's controller, asks NewVelocity for the result and starts the
 * timed sequences. The cooldown flag blocks the whole effect, while the handle of the sound
 * sequence blocks only the sound and the animation.
 */
#include "Scripts/Obstacles/Speeder.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Obstacles/FollowParticles.h"
#include "Scripts/Player/PlayerMovementController.h"

REGISTER_COMPONENT(Speeder) {
    r.State("playerMovementController", &Speeder::playerMovementController)
        .State("m_audio_source", &Speeder::m_audio_source)
        .State("m_animator", &Speeder::m_animator)
        .State("m_play_sfx_coroutine", &Speeder::m_play_sfx_coroutine)
        .State("m_cooldown_coroutine", &Speeder::m_cooldown_coroutine)
        .Field("m_x_bounce_direction", &Speeder::m_x_bounce_direction)
        .Field("m_override_x_velocity", &Speeder::m_override_x_velocity)
        .Field("m_x_velocity", &Speeder::m_x_velocity)
        .Field("m_y_bounce_direction", &Speeder::m_y_bounce_direction)
        .Field("m_override_y_velocity", &Speeder::m_override_y_velocity)
        .Field("m_y_velocity", &Speeder::m_y_velocity)
        .Field("m_use_transform_target", &Speeder::m_use_transform_target)
        .Optional("m_transform_target", &Speeder::m_transform_target)
        .Field("m_speed_to_target", &Speeder::m_speed_to_target)
        .Field("m_speeder_SFX", &Speeder::m_speeder_SFX)
        .Optional("m_follow_particles", &Speeder::m_follow_particles)
        .State("m_is_on_cooldown", &Speeder::m_is_on_cooldown)
        .Requires<AudioSource>()
        .Requires<Animator>()
        .Validate([](const Speeder& s, ValidationErrors& e) {
            // NewVelocity uses the target without a check, so target mode must not run without
            // one.
            if (s.m_use_transform_target && !s.m_transform_target)
                e.Add("m_transform_target", "target mode needs a target");
        });
}

namespace {
constexpr float COOLDOWN_TIME = 0.5f;
// The sound and the "vfx" trigger repeat at most once a second.
constexpr float SFX_GUARD_TIME = 1.0f;
} // namespace

void Speeder::OnCreate() {
    m_audio_source = GetComponent<AudioSource>();
    m_animator = GetComponent<Animator>();
}

void Speeder::OnTriggerEnter(Collider2D& other) {
    if (m_is_on_cooldown || !other.gameObject().CompareTag("Player"))
        return;
    // Must be stored before NewVelocity runs, which reads the player's position through this
    // member.
    playerMovementController = other.gameObject().GetComponent<PlayerMovementController>();
    if (!playerMovementController)
        return;
    Rigidbody2D& body = *playerMovementController->Rigidbody();
    body.SetVelocity(NewVelocity(body.Velocity()));
    if (!m_cooldown_coroutine)
        m_cooldown_coroutine = StartSequence(CooldownCoroutine());
    // This guard outlasts the cooldown: with entries at 0, 0.6 and 1.2 s the velocity changes each
    // time, but the sound and the trigger fire only at 0 and 1.2 s.
    if (!m_play_sfx_coroutine) {
        m_play_sfx_coroutine = StartSequence(PlaySfxCoroutine());
        m_animator->SetTrigger("vfx");
    }
    if (m_follow_particles)
        StartSequence(
            FollowParticles(m_follow_particles, &playerMovementController->gameObject(), &gameObject()));
}

Vector2 Speeder::NewVelocity(Vector2 incoming) const {
    if (m_use_transform_target) {
        // NOTE: the direction counts depth, so a target at another z gets a slower x and y.
        const Vector3 to_target =
            m_transform_target->Position() - playerMovementController->gameObject().Position();
        // An offset of (3, 0, 4) has length 5, so a speed of 10 gives (6, 0). A player practically
        // on the target gets a zero direction, which avoids a division by zero and leaves it at
        // rest.
        const float distance = to_target.Magnitude();
        const Vector3 direction = distance > 1e-5f ? to_target / distance : Vector3();
        return {direction.x * m_speed_to_target, direction.y * m_speed_to_target};
    }
    // With the default settings an incoming (4, -6) becomes (4, -10): x is kept, y is overridden
    // by 10 and turned by the factor -1. Without the y override it would become (4, 6).
    return {(m_override_x_velocity ? m_x_velocity : incoming.x) * m_x_bounce_direction,
            (m_override_y_velocity ? m_y_velocity : incoming.y) * m_y_bounce_direction};
}

Sequence Speeder::CooldownCoroutine() {
    // Set in the sequence's first step, so further entries are ignored until the wait is over.
    m_is_on_cooldown = true;
    co_await Seconds(COOLDOWN_TIME);
    m_is_on_cooldown = false;
    m_cooldown_coroutine = {};
}

Sequence Speeder::PlaySfxCoroutine() {
    m_audio_source->PlayOneShot(m_speeder_SFX);
    co_await Seconds(SFX_GUARD_TIME);
    m_play_sfx_coroutine = {};
}
