/*
 * Sorts contacts with ground by the velocity the contact recorded, and answers a hard one with
 * dust and an impact sound, a softer one with a sound looked up by the ground's tag. OnCreate
 * fills that lookup from the configured clips, so it has to run before the first contact.
 */
#include "Scripts/Player/BallParticles.h"

#include <cmath>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collision2D.h"
#include "Scripts/Player/PlayerMovementController.h"

REGISTER_COMPONENT(BallParticles) {
    r.Optional("m_controller", &BallParticles::m_controller)
        .Field("m_touch_ground_particles", &BallParticles::m_touch_ground_particles)
        .Field("m_position_offset", &BallParticles::m_position_offset)
        .Field("m_velocity_big_hit_threshold", &BallParticles::m_velocity_big_hit_threshold)
        .Field("m_velocity_small_hit_threshold", &BallParticles::m_velocity_small_hit_threshold)
        .Field("m_source", &BallParticles::m_source)
        .Field("m_grass_sound", &BallParticles::m_grass_sound)
        .Field("m_stone_sound", &BallParticles::m_stone_sound)
        .Field("m_big_impact_sound", &BallParticles::m_big_impact_sound);
}

void BallParticles::OnCreate() {
    m_sounds["Grass"] = m_grass_sound;
    m_sounds["Stone"] = m_stone_sound;
}

void BallParticles::OnCollisionEnter(const Collision2D& collision) {
    if (collision.game_object->Layer() != Layers::GROUND)
        return;
    // NOTE: by now the step has bounced the ball off the ground, so its body tells how it leaves,
    // not how it landed; the contact keeps the velocity it came down with.
    const Vector2 velocity = collision.velocity;
    // Vertical speed alone makes a landing hard: at the default thresholds a contact at (6, -1)
    // counts as soft, however fast the ball travels sideways.
    if (std::fabs(velocity.y) > m_velocity_big_hit_threshold)
        HardLanding();
    else if (velocity.Magnitude() > m_velocity_small_hit_threshold && !m_source->IsPlaying())
        SoftLanding(*collision.game_object);
}

void BallParticles::HardLanding() {
    GameObject& dust = *m_touch_ground_particles;
    // Switching off first makes the later switch on a fresh activation even if the dust is still
    // active from the last landing.
    dust.SetActive(false);
    dust.SetPosition(gameObject().Position() + m_position_offset);
    dust.SetActive(true);
    m_source->PlayOneShot(m_big_impact_sound);
}

void BallParticles::SoftLanding(const GameObject& ground) {
    // Using find adds no entry for an unknown tag; such ground sounds like grass.
    auto sound = m_sounds.find(ground.Tag());
    m_source->PlayOneShot(sound == m_sounds.end() ? m_grass_sound : sound->second);
}
