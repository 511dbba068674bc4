/*
 * Catches the player, pulls it to a launch point and pushes it off at a fixed angle.
 * OnTriggerEnter starts LaunchCoroutine, which waits for Absorb and then calls Launch. The flag
 * m_can_launch is taken at the catch and given back by RecoilCoroutine, or at once if the body
 * vanished meanwhile.
 */
#include "Scripts/Obstacles/Trampoline.h"

#include <cmath>

#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Obstacles/FollowParticles.h"
#include "Scripts/Player/PlayerMovementController.h"

REGISTER_COMPONENT(Trampoline) {
    r.Field("m_launch_force", &Trampoline::m_launch_force)
        .Field("m_launch_starting_point", &Trampoline::m_launch_starting_point)
        .Field("m_anim", &Trampoline::m_anim)
        .Field("m_source", &Trampoline::m_source)
        .Field("m_sound", &Trampoline::m_sound)
        .Field("m_launch_degrees", &Trampoline::m_launch_degrees)
        .Optional("m_arrow", &Trampoline::m_arrow)
        .Field("m_absorb_particles", &Trampoline::m_absorb_particles)
        .Optional("m_explotion_particles", &Trampoline::m_explotion_particles)
        .Field("m_follow_particles", &Trampoline::m_follow_particles)
        .State("m_can_launch", &Trampoline::m_can_launch)
        .State("m_launch_coroutine", &Trampoline::m_launch_coroutine)
        .State("m_launch_direction_x", &Trampoline::m_launch_direction_x)
        .State("m_launch_direction_y", &Trampoline::m_launch_direction_y)
        .Operation("EnableAbsorbParticles", &Trampoline::EnableAbsorbParticles)
        .Operation("EnableExplotionParticles", &Trampoline::EnableExplotionParticles)
        .Operation("DisableeFollowParticles", &Trampoline::DisableeFollowParticles)
        .Validate([](const Trampoline& t, ValidationErrors& e) {
            // An infinite or NaN angle would make both direction parts NaN, and the launch force
            // with them.
            if (!std::isfinite(t.m_launch_degrees))
                e.Add("m_launch_degrees", "must be a finite angle");
        });
}

namespace {
// The absorb takes 1/5 s of scaled time; the trampoline is ready again 0.5 s after a launch.
constexpr float ABSORB_RATE = 5.0f;
constexpr float RECOIL_TIME = 0.5f;
} // namespace

// Turns the angle into a unit direction once, so a later change of m_launch_degrees has no effect
// on launches. For example, 60 degrees gives about (0.5, 0.866), and a force of 200 then pushes
// with about (100, 173).
void Trampoline::OnCreate() {
    const float radians = m_launch_degrees * 0.017453292f;
    m_launch_direction_x = std::cos(radians);
    m_launch_direction_y = std::sin(radians);
}

void Trampoline::OnTriggerEnter(Collider2D& other) {
    if (!m_can_launch || !other.gameObject().CompareTag("Player"))
        return;
    auto* controller = other.gameObject().GetComponent<PlayerMovementController>();
    if (!controller)
        return;
    m_launch_coroutine = StartSequence(LaunchCoroutine(controller->Rigidbody()));
}

Sequence Trampoline::LaunchCoroutine(Ref<Rigidbody2D> body) {
    // Closes the trampoline for the whole catch, so a second entry during the absorb cannot start
    // another launch.
    m_can_launch = false;
    body->SetVelocity({0.0f, 0.0f});
    EnableAbsorbParticles();
    co_await Absorb(body);
    // Checked again because the body can disappear while Absorb waits between frames.
    if (body) {
        Launch(*body);
    } else {
        // The ball is gone: nothing to launch, ready again.
        m_can_launch = true;
    }
    m_launch_coroutine = {};
}

Sequence Trampoline::Absorb(Ref<Rigidbody2D> body) {
    const Vector2 caught_at = body->gameObject().Position().XY();
    float u = 0.0f;
    // NOTE: u is checked before the move, so the ball leaves from the last absorb place, close to
    // the launch point but not always on it.
    while (u < 1.0f && body) {
        // Read every frame, so a launch point that moves during the absorb is followed.
        const Vector2 launch_point = m_launch_starting_point->Position().XY();
        // With frames of 0.05 s, u grows by 0.25 and the ball is placed at 0, 1/4, 1/2 and 3/4 of
        // the way; u then reaches 1 and the loop ends there.
        body->gameObject().SetPosition(Vector3(caught_at + (launch_point - caught_at) * Mathf::Clamp01(u)));
        u += ABSORB_RATE * Time::DeltaTime();
        // Zeroed every frame so that no speed gathers during the absorb, and the launch force
        // starts from rest.
        body->SetVelocity({0.0f, 0.0f});
        co_await EndOfFrame();
    }
}

void Trampoline::Launch(Rigidbody2D& body) {
    StartSequence(FollowParticles(m_follow_particles, &body.gameObject(), &gameObject()));
    body.AddForce({m_launch_force * m_launch_direction_x, m_launch_force * m_launch_direction_y});
    m_anim->SetTrigger("Launch");
    // The pause counts from the launch, not from the catch, so it comes on top of the absorb time.
    StartSequence(RecoilCoroutine());
    m_source->PlayOneShot(m_sound);
}

Sequence Trampoline::RecoilCoroutine() {
    co_await Seconds(RECOIL_TIME);
    m_can_launch = true;
}

void Trampoline::EnableAbsorbParticles() {
    // Switching off first matters when the object is still active from an earlier catch, as
    // activating it again would then change nothing.
    m_absorb_particles->SetActive(false);
    m_absorb_particles->SetActive(true);
}

void Trampoline::EnableExplotionParticles() {}

void Trampoline::DisableeFollowParticles(GameObject*) {
    m_follow_particles->SetParent(&gameObject());
    m_follow_particles->SetActive(false);
}
