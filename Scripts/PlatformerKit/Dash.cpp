/*
 * Runs a timed dash that is armed by landing. The key event starts DashCoroutine if the dash is
 * armed and none is running; the sequence disables the character's input, pushes the body every
 * frame and restores input at the end. OnGroundTouched can stop it midway and must then restore
 * the input itself.
 */
#include "Scripts/PlatformerKit/Dash.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/PlatformerKit/IsTouchingGround.h"
#include "Scripts/PlatformerKit/PlayerInputPlatformer.h"
#include "Scripts/PlatformerKit/PlayerPlatformerController.h"

REGISTER_COMPONENT(Dash) {
    r.Field("m_joystick", &Dash::m_joystick)
        .Field("m_dash_force", &Dash::m_dash_force)
        .Field("m_dash_time", &Dash::m_dash_time)
        .Field("m_particle_effect", &Dash::m_particle_effect)
        .State("m_rigidbody", &Dash::m_rigidbody)
        .State("m_can_dash", &Dash::m_can_dash)
        .State("m_dash_coroutine", &Dash::m_dash_coroutine)
        .State("m_player_controller", &Dash::m_player_controller)
        .Validate([](const Dash& d, ValidationErrors& e) {
            if (!d.GetComponent<Rigidbody2D>())
                e.Add("m_rigidbody", "the object needs a Rigidbody2D");
            if (!d.GetComponent<PlayerPlatformerController>())
                e.Add("m_player_controller", "the object needs a PlayerPlatformerController");
        });
}

void Dash::OnCreate() {
    m_rigidbody = GetComponent<Rigidbody2D>();
    m_player_controller = GetComponent<PlayerPlatformerController>();
    m_dash_key_listener = PlayerInputPlatformer::OnDashKeyDownEvent.Add([this] { OnDashKeyDown(); });
    // The event is static, so a landing reported by any IsTouchingGround component arms this dash.
    m_ground_listener = IsTouchingGround::OnGroundTouchedEvent.Add([this] { OnGroundTouched(); });
}

void Dash::OnDashKeyDown() {
    if (m_can_dash && !IsSequenceRunning(m_dash_coroutine))
        m_dash_coroutine = StartSequence(DashCoroutine());
}

Sequence Dash::DashCoroutine() {
    m_player_controller->SetIsInputEnabled(false);
    m_can_dash = false;
    const float h = m_joystick->Horizontal();
    const float v = m_joystick->Vertical();
    // The stick is read once, so the direction stays fixed for the whole dash. Normalizing makes a
    // slight deflection push as hard as a full one.
    const Vector2 direction = Vector2(h, v).Normalized();
    float t = 0.0f;
    // Full upward deflection pitches the effect by 90 degrees. The yaw is -90 for a stick to the
    // right and 90 otherwise, including a centred one.
    m_particle_effect->SetRotation(Rotation::Euler(v * 90.0f, h > 0.0f ? -90.0f : 90.0f, 0.0f));
    m_particle_effect->SetActive(true);
    while (t < m_dash_time) {
        // Scaling by the frame time keeps the total push nearly independent of the frame rate.
        // With a dash time of 0.25 s and frames of 0.1 s, pushes come at t = 0, 0.1 and 0.2,
        // adding up to 0.3 times the force.
        m_rigidbody->AddForce(direction * m_dash_force * Time::DeltaTime(), ForceMode2D::Impulse);
        co_await EndOfFrame();
        t += Time::DeltaTime();
    }
    // Drops the speed built up, so a dash that runs its full time ends at rest.
    m_rigidbody->SetVelocity(Vector2());
    m_player_controller->SetIsInputEnabled(true);
    m_particle_effect->SetActive(false);
}

void Dash::OnGroundTouched() {
    m_can_dash = true;
    if (!IsSequenceRunning(m_dash_coroutine))
        return;
    // NOTE: the velocity is left as it is and the effect stays shown.
    StopSequence(m_dash_coroutine);
    m_dash_coroutine = {};
    // Stopping the sequence skips its last steps, so without this line the character's input would
    // stay off.
    m_player_controller->SetIsInputEnabled(true);
}
