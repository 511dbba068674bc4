/*
 * OnTriggerEnter stores the ball's body and leg and starts CaptureCoroutine, which runs PullBall
 * twice and ends in Hold. Hold sets m_can_launch, and only while it is set do the joystick calls
 * act: UpdateRotation turns the guide, OnTouchEnded frees and pushes the ball. RecoilCoroutine
 * then clears the flag and gives the leg back, which makes the bubble ready for the next catch.
 */
#include "Scripts/Obstacles/Bubble.h"

#include <cmath>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Mathf.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Player/Legs.h"
#include "Scripts/Player/PlayerMovementController.h"

REGISTER_COMPONENT(Bubble) {
    r.Field("m_launch_point", &Bubble::m_launch_point)
        .Field("m_launch_force", &Bubble::m_launch_force)
        .Field("m_launch_guide", &Bubble::m_launch_guide)
        .Field("m_audio_source", &Bubble::m_audio_source)
        .Field("m_arrived_SFX", &Bubble::m_arrived_SFX)
        .Field("m_launched_SFX", &Bubble::m_launched_SFX)
        .State("m_can_launch", &Bubble::m_can_launch)
        .State("m_player_rigidbody", &Bubble::m_player_rigidbody)
        .State("m_player_legs", &Bubble::m_player_legs)
        .State("m_launch_coroutine", &Bubble::m_launch_coroutine);
}

namespace {
// How far past the centre the first phase throws the ball, and the two phases' rates (about 1/6 s
// and 1/8 s of scaled time).
constexpr float OVERSHOOT = 0.3f;
constexpr float PULL_IN_RATE = 6.0f;
constexpr float SETTLE_RATE = 8.0f;
constexpr float RECOIL_TIME = 0.4f;
} // namespace

void Bubble::OnTriggerEnter(Collider2D& other) {
    // The flag stays set while the ball is held and for 0.4 s after its launch, so the departing
    // ball is not caught again at once.
    if (m_can_launch || !other.gameObject().CompareTag("Player"))
        return;
    auto* controller = other.gameObject().GetComponent<PlayerMovementController>();
    if (!controller)
        return;
    m_player_rigidbody = controller->Rigidbody();
    // A ball riding a platform has the platform for a parent and no leg is found.
    GameObject* player_root = other.gameObject().Parent();
    m_player_legs = player_root ? player_root->GetComponentInChildren<Legs>() : nullptr;
    m_audio_source->PlayOneShot(m_arrived_SFX);
    // A ball that enters again during the pull starts over; two sequences would otherwise both
    // place it.
    if (m_launch_coroutine) {
        StopSequence(m_launch_coroutine);
        m_launch_coroutine = {};
    }
    m_launch_coroutine = StartSequence(CaptureCoroutine());
}

Sequence Bubble::CaptureCoroutine() {
    m_player_rigidbody->SetVelocity({0.0f, 0.0f});
    const Vector2 centre = m_launch_point->Position().XY();
    const Vector2 entry = m_player_rigidbody->gameObject().Position().XY();
    const Vector2 from_centre = entry - centre;
    const float distance = from_centre.Magnitude();
    // At the very centre there is no direction to compute; the zero vector makes the first phase
    // aim at the centre itself.
    const Vector2 direction = distance > 1e-5f ? from_centre / distance : Vector2();
    // With the centre at (0, 0) and the entry at (1, 0), the target is (-0.3, 0), on the far side.
    co_await PullBall(entry, centre - direction * OVERSHOOT, PULL_IN_RATE);
    if (!m_player_rigidbody)
        co_return;
    // Starts from where the ball really is, since the first phase stops short: at 60 frames per
    // second u grows by 0.1 a frame and the last placement is at about 0.9.
    co_await PullBall(m_player_rigidbody->gameObject().Position().XY(), centre, SETTLE_RATE);
    if (m_player_rigidbody)
        Hold();
}

Sequence Bubble::PullBall(Vector2 from, Vector2 to, float rate) {
    // NOTE: u is checked before the move, so a phase's last placement is made with u below 1.
    float u = 0.0f;
    while (u < 1.0f && m_player_rigidbody) {
        m_player_rigidbody->gameObject().SetPosition(Vector3(from + (to - from) * Mathf::Clamp01(u)));
        u += rate * Time::DeltaTime();
        m_player_rigidbody->SetVelocity({0.0f, 0.0f});
        co_await EndOfFrame();
    }
}

void Bubble::Hold() {
    m_player_rigidbody->gameObject().SetPosition(m_launch_point->Position());
    m_player_rigidbody->SetBodyType(RigidbodyType2D::Static);
    SetCanUseLegs(false);
    m_can_launch = true;
}

void Bubble::UpdateRotation(Vector2 direction) {
    if (!m_can_launch)
        return;
    const Vector3 centre = m_launch_point->Position();
    const Vector2 aim = centre.XY() + direction * 3.0f;
    // The angle runs from the aim point to the centre, so the length 3 does not affect it: a drag
    // of (0, -1) gives 90 degrees, a rotation of 0 and a guide pointing up.
    const float angle = std::atan2(centre.y - aim.y, centre.x - aim.x);
    // The guide's +y points away from the drag, along the launch.
    m_launch_guide->SetLocalRotation(Rotation::Euler(0.0f, 0.0f, angle * Mathf::RAD2DEG - 90.0f));
    if (!m_launch_guide->ActiveSelf())
        m_launch_guide->SetActive(true);
}

void Bubble::OnTouchEnded(Vector2 last_direction) {
    if (!m_can_launch)
        return;
    if (m_player_rigidbody) {
        // Dynamic first: a static body does not respond to forces.
        m_player_rigidbody->SetBodyType(RigidbodyType2D::Dynamic);
        m_player_rigidbody->AddForce(-last_direction * m_launch_force, ForceMode2D::Impulse);
    }
    // These steps run even when the ball is gone, so the recoil can still make the bubble ready
    // again.
    m_launch_guide->SetActive(false);
    m_audio_source->PlayOneShot(m_launched_SFX);
    StartSequence(RecoilCoroutine());
}

Sequence Bubble::RecoilCoroutine() {
    co_await Seconds(RECOIL_TIME);
    m_can_launch = false;
    SetCanUseLegs(true);
}

void Bubble::SetCanUseLegs(bool can_use_legs) {
    if (m_player_legs)
        m_player_legs->SetCanUseLegs(can_use_legs);
}
