/*
 * Moves a character sideways by shifting its position, and makes it jump by writing the body's
 * vertical velocity. Update ramps a normalized speed from the joystick and applies it in the last
 * direction pushed. A ground jump starts two sequences: Jump drives the rise, and
 * SpeedDesacelarationOnAir takes over the speed, so Update leaves that value alone until it ends.
 * OnCreate has to find the sibling components first, because the ground check and both sequences
 * go through them.
 */
#include "Scripts/PlatformerKit/PlayerPlatformerController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/PlatformerKit/IsTouchingGround.h"
#include "Scripts/PlatformerKit/PlayerInputPlatformer.h"

namespace {
// Seconds after take-off in which the running speed stays frozen. The wait also gives the
// character time to leave the ground, since air control ends as soon as it finds ground.
constexpr double AIR_CONTROL_DELAY = 0.2;
// Released in the air, the stick lets the speed fall this many times faster than on the ground.
constexpr float AIR_DECELERATION_FACTOR = 5.0f;
} // namespace

REGISTER_COMPONENT(PlayerPlatformerController) {
    using C = PlayerPlatformerController;
    r.Field("m_joystick", &C::m_joystick)
        .Field("m_movement_speed", &C::m_movement_speed)
        .Field("m_movement_aceleration", &C::m_movement_aceleration)
        .Field("m_movement_desaceleration", &C::m_movement_desaceleration)
        .Field("m_speed_reduction_on_air_curve", &C::m_speed_reduction_on_air_curve)
        .Field("m_air_desaceleration_time", &C::m_air_desaceleration_time)
        .Field("m_jump_force", &C::m_jump_force)
        .Field("m_double_jump_force", &C::m_double_jump_force)
        .Field("m_max_jump_time", &C::m_max_jump_time)
        .Field("m_min_jump_time", &C::m_min_jump_time)
        .Field("m_jump_speed_curve", &C::m_jump_speed_curve)
        .Field("m_can_double_jump", &C::m_can_double_jump)
        .Field("m_minimun_air_speed", &C::m_minimun_air_speed)
        .State("m_rigidbody", &C::m_rigidbody)
        .State("m_player_input", &C::m_player_input)
        .State("m_is_touchingGround", &C::m_is_touchingGround)
        .State("m_current_speed_normalized", &C::m_current_speed_normalized)
        .State("m_movement_direction", &C::m_movement_direction)
        .State("m_already_double_jump", &C::m_already_double_jump)
        .State("m_is_input_enabled", &C::m_is_input_enabled)
        .State("m_jump_coroutine", &C::m_jump_coroutine)
        .State("m_desaceleration_on_air_coroutine", &C::m_desaceleration_on_air_coroutine)
        .Validate([](const C& c, ValidationErrors& e) {
            // The rise and the air control run over fractions of these times.
            if (!(c.m_max_jump_time > 0.0f))
                e.Add("m_max_jump_time", "must be positive");
            if (!(c.m_air_desaceleration_time > 0.0f))
                e.Add("m_air_desaceleration_time", "must be positive");
            if (!c.GetComponent<Rigidbody2D>())
                e.Add("m_rigidbody", "the object needs a Rigidbody2D");
            if (!c.GetComponent<PlayerInputPlatformer>())
                e.Add("m_player_input", "the object needs a PlayerInputPlatformer");
            if (!c.GetComponent<IsTouchingGround>())
                e.Add("m_is_touchingGround", "the object needs an IsTouchingGround");
        });
}

void PlayerPlatformerController::OnCreate() {
    m_rigidbody = GetComponent<Rigidbody2D>();
    m_player_input = GetComponent<PlayerInputPlatformer>();
    m_is_touchingGround = GetComponent<IsTouchingGround>();
    // The event is static, so a press on one input component reaches each subscribed controller,
    // not only the one on its object.
    m_jump_key_listener = PlayerInputPlatformer::OnJumpKeyDownEvent.Add([this] { OnJumpKeyDown(); });
}

void PlayerPlatformerController::Update() {
    const float h = Horizontal();
    const float dt = Time::DeltaTime();
    // A centred stick keeps the last direction, so the character slows down the way it was
    // running.
    if (h != 0.0f)
        m_movement_direction = h > 0.0f ? 1 : -1;
    if (!IsSequenceRunning(m_desaceleration_on_air_coroutine)) {
        // From speed 0.2 with the stick at 0.5, an acceleration of 2 and a 0.1 s frame give
        // min(0.5, 0.4) = 0.4.
        if (h != 0.0f || m_current_speed_normalized == 0.0f)
            // NOTE: a speed above the stick's deflection drops to it at once.
            m_current_speed_normalized =
                std::min(std::fabs(h), m_current_speed_normalized + m_movement_aceleration * dt);
        else
            Decelerate(m_movement_desaceleration);
    }
    // Disabled input withholds only the displacement; the speed goes on following the stick.
    if (m_is_input_enabled)
        gameObject().SetPosition(gameObject().Position() +
                                 gameObject().Right() * (dt * m_current_speed_normalized * m_movement_speed *
                                                         static_cast<float>(m_movement_direction)));
}

void PlayerPlatformerController::OnJumpKeyDown() {
    if (!m_is_input_enabled)
        return;
    if (IsGrounded()) {
        // A press while the rise runs and the probe still reports ground is dropped, so it neither
        // restarts the jump nor spends the double jump.
        if (IsSequenceRunning(m_jump_coroutine))
            return;
        m_already_double_jump = false;
        m_jump_coroutine = StartSequence(Jump(m_jump_force));
        m_desaceleration_on_air_coroutine = StartSequence(SpeedDesacelarationOnAir());
    } else if (m_can_double_jump && !m_already_double_jump) {
        // Two rises at once would both write the vertical velocity, so the first is stopped.
        StopSequence(m_jump_coroutine);
        m_already_double_jump = true;
        m_jump_coroutine = StartSequence(Jump(m_double_jump_force));
    }
}

Sequence PlayerPlatformerController::Jump(float jump_force) {
    float t = 0.0f;
    // With times of 0.1 and 0.4, a tap still rises for about 0.1 s and a held key for about 0.4 s
    // at most.
    while ((m_player_input->IsJumpKeyPressed() || t < m_min_jump_time) && t < m_max_jump_time) {
        const float vy = jump_force * m_jump_speed_curve.Evaluate(t / m_max_jump_time);
        m_rigidbody->SetVelocity(Vector2(m_rigidbody->Velocity().x, vy));
        t += Time::DeltaTime();
        co_await EndOfFrame();
    }
}

Sequence PlayerPlatformerController::SpeedDesacelarationOnAir() {
    float t = 0.0f;
    // The curve scales this take-off speed, not the current one: 0.8 at a curve value of 0.5 gives
    // 0.4. A standing jump has 0 here, so a pushed stick then gets m_minimun_air_speed.
    const float s0 = m_current_speed_normalized;
    co_await Seconds(AIR_CONTROL_DELAY);
    while (t < m_air_desaceleration_time && !IsGrounded()) {
        if (Horizontal() != 0.0f)
            m_current_speed_normalized =
                std::max(s0 * m_speed_reduction_on_air_curve.Evaluate(t / m_air_desaceleration_time),
                         m_minimun_air_speed);
        else
            Decelerate(AIR_DECELERATION_FACTOR * m_movement_desaceleration);
        t += Time::DeltaTime();
        co_await EndOfFrame();
    }
    // Past the timed part a pushed stick holds the speed without raising it, while a released one
    // still brakes.
    while (!IsGrounded()) {
        if (Horizontal() == 0.0f)
            Decelerate(AIR_DECELERATION_FACTOR * m_movement_desaceleration);
        co_await EndOfFrame();
    }
}

bool PlayerPlatformerController::IsGrounded() const {
    return m_is_touchingGround->IsPlayerTouchingGround();
}

void PlayerPlatformerController::Decelerate(float rate) {
    // Stops at 0, since a negative speed would carry the character backwards.
    m_current_speed_normalized = std::max(0.0f, m_current_speed_normalized - rate * Time::DeltaTime());
}
