/*
 * Takes a leg through reach, hold and return by moving a foot target between two markers, with
 * m_is_elonging and m_is_retaining marking the phase. A drag aims the leg; a release fixes the
 * launch direction and starts MoveLegCoroutine. Then either the foot meets ground and OnFootTouch
 * stops the reach, launches the ball and plants the foot, or the reach runs out, the miss event is
 * raised and the leg draws back. Both ways end with the jointed sprites hidden again.
 */
#include "Scripts/Player/Legs.h"

#include <cmath>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Scripts/Player/PlayerMovementController.h"

REGISTER_COMPONENT(Legs) {
    r.Field("m_legs_force", &Legs::m_legs_force)
        .Field("m_movement_time", &Legs::m_movement_time)
        .Field("m_effector", &Legs::m_effector)
        .Field("m_effector_startPosition", &Legs::m_effector_startPosition)
        .Field("m_effector_endPosition", &Legs::m_effector_endPosition)
        .Field("m_fake_leg", &Legs::m_fake_leg)
        .Field("m_normal_leg", &Legs::m_normal_leg)
        .Field("m_leg_sprites", &Legs::m_leg_sprites)
        .Field("m_controller", &Legs::m_controller)
        .Field("m_legs_anim", &Legs::m_legs_anim)
        .Field("m_jump_particles", &Legs::m_jump_particles)
        .State("m_move_leg_coroutine", &Legs::m_move_leg_coroutine)
        .State("m_retain_leg_coroutine", &Legs::m_retain_leg_coroutine)
        .State("m_is_elonging", &Legs::m_is_elonging)
        .State("m_is_retaining", &Legs::m_is_retaining)
        .State("m_can_use_legs", &Legs::m_can_use_legs)
        .State("m_jump_direction", &Legs::m_jump_direction)
        .State("is_collision_enabled", &Legs::is_collision_enabled)
        .State("m_direction", &Legs::m_direction)
        .Validate([](const Legs& legs, ValidationErrors& errors) {
            // An extension of 0 or fewer seconds never ends, and kicking stays locked for the scene.
            if (!(legs.m_movement_time > 0.0f))
                errors.Add("m_movement_time", "must be above 0 seconds");
        });
}

void Legs::OnCreate() {
    SetLegSprites(false);
    m_normal_leg->SetActive(false);
    m_legs_anim->gameObject().SetActive(false);
    m_can_use_legs = true;
}

void Legs::Update() {
    // Follows the ball but not its spin.
    gameObject().SetPosition(m_controller->gameObject().Position());
}

bool Legs::DrawnPoseOf(const DrawShift&, Vector2& position, float& degrees) const {
    if (!m_controller)
        return false;
    const GameObject& ball = m_controller->gameObject();
    // Adds the ball's drawing offset to the leg: with the ball at x 10 but drawn at 9.8, a leg at
    // 10 is drawn at 9.8 too.
    position = gameObject().Position().XY() + DrawnPose::DrawnPosition(ball) - ball.Position().XY();
    degrees = gameObject().GetRotation().ZAngle();
    return true;
}

void Legs::UpdateRotation(Vector2 direction) {
    if (!m_can_use_legs || direction.Magnitude() == 0.0f)
        return;
    // Stored even while the leg is busy, so that ElongLegs can turn to the latest aim when it cuts
    // a return short.
    m_direction = direction;
    if (!m_is_elonging && !m_is_retaining)
        TurnLeg(direction);
}

void Legs::OnTouchEnded(Vector2 last_direction) {
    if (!m_can_use_legs || last_direction.Magnitude() == 0.0f)
        return;
    // The launch opposes the drag and keeps its length: a drag of (1, -0.5) gives (-1, 0.5).
    m_jump_direction = Vector3(-last_direction.x, -last_direction.y, 0.0f);
    ElongLegs(m_movement_time);
}

void Legs::ElongLengsInput(Vector2 direction) {
    m_jump_direction = Vector3(-direction.x, -direction.y, 0.0f);
    ElongLegs(m_movement_time);
}

void Legs::ElongLegs(float movement_time) {
    // NOTE: a release while extending only changes where the running extension kicks.
    if (m_is_elonging)
        return;
    // A new kick may interrupt a hold or return. The old sequence is stopped first, as both would
    // otherwise move m_effector.
    if (m_retain_leg_coroutine) {
        StopSequence(m_retain_leg_coroutine);
        m_retain_leg_coroutine = {};
        TurnLeg(m_direction);
        m_effector->SetLocalPosition(m_effector_endPosition->LocalPosition());
    }
    if (m_move_leg_coroutine) {
        StopSequence(m_move_leg_coroutine);
        m_move_leg_coroutine = {};
        m_effector->SetLocalPosition(m_effector_endPosition->LocalPosition());
        TurnLeg(m_direction);
    }
    m_move_leg_coroutine = StartSequence(MoveLegCoroutine(movement_time));
}

Sequence Legs::MoveLegCoroutine(float movement_time) {
    m_fake_leg->SetActive(false);
    m_effector->SetLocalPosition(m_effector_startPosition->LocalPosition());
    m_is_elonging = true;
    // A hold or return that ElongLegs stopped midway never reached its own reset of this flag.
    m_is_retaining = false;
    SetLegSprites(true);
    co_await GlideEffector(m_effector_startPosition, m_effector_endPosition, movement_time);
    m_effector->SetLocalPosition(m_effector_endPosition->LocalPosition());
    // From here OnFootTouch ignores contacts, so a foot on its way back cannot kick.
    m_is_elonging = false;
    m_is_retaining = true;
    on_foot_missed_ground_event.Raise();
    co_await AnimationReturngLeg(movement_time);
}

void Legs::OnFootTouch() {
    if (!m_is_elonging || !is_collision_enabled)
        return;
    // Cleared before anything else, so further contacts during the same reach cannot kick again.
    m_is_elonging = false;
    if (m_move_leg_coroutine) {
        // Left running, the reach would pull the foot off its contact point and later raise the
        // miss event.
        StopSequence(m_move_leg_coroutine);
        m_move_leg_coroutine = {};
    }
    m_retain_leg_coroutine = StartSequence(RetainFootCoroutine(m_effector->Position().XY()));
    ReplayJumpParticles();
    m_controller->Jump(m_jump_direction, m_legs_force);
    on_foot_touched_ground_event.Raise();
}

Sequence Legs::RetainFootCoroutine(Vector2 position) {
    float s = 0.0f;
    m_is_retaining = true;
    do {
        // The leg follows the ball, so the world position is written again each frame to keep the
        // foot planted where it touched.
        m_effector->SetPosition(Vector3(position.x, position.y, 0.0f));
        co_await EndOfFrame();
        // At 4 per second the hold lasts about a quarter of a second: frames of 0.125 s add 0.5
        // each, which makes two rounds.
        s += 4.0f * Time::DeltaTime();
    } while (s < 1.0f);
    // Read only after the hold, because the ball has moved meanwhile and the planted foot now has
    // another local position. The return glides from there to the start marker.
    const Vector2 p = m_effector->LocalPosition().XY();
    float u = 0.0f;
    while (u <= 1.0f) {
        const Vector2 start = m_effector_startPosition->LocalPosition().XY();
        m_effector->SetLocalPosition(Vector3(p + (start - p) * Mathf::Clamp01(u)));
        u += Time::DeltaTime() / m_movement_time;
        co_await EndOfFrame();
    }
    SetLegSprites(false);
    m_is_retaining = false;
}

Sequence Legs::AnimationElongLeg(Vector2 direction, float movement_duration, bool return_leg) {
    // Goes through the same checks as a drag, so the leg does not turn while m_can_use_legs is
    // off.
    UpdateRotation(direction);
    m_fake_leg->SetActive(false);
    m_effector->SetLocalPosition(m_effector_startPosition->LocalPosition());
    // This also opens OnFootTouch to contacts; a scripted reach that must not kick needs
    // is_collision_enabled off.
    m_is_elonging = true;
    SetLegSprites(true);
    co_await GlideEffector(m_effector_startPosition, m_effector_endPosition, movement_duration);
    m_effector->SetLocalPosition(m_effector_endPosition->LocalPosition());
    m_is_elonging = false;
    m_is_retaining = true;
    // Without return_leg the leg stays out and counts as retaining until AnimationReturngLeg is
    // run.
    if (return_leg)
        StartSequence(AnimationReturngLeg(movement_duration));
}

Sequence Legs::AnimationReturngLeg(float movement_duration) {
    co_await GlideEffector(m_effector_endPosition, m_effector_startPosition, movement_duration);
    m_is_retaining = false;
    SetLegSprites(false);
}

// The last placement can fall short of the target: over 0.2 s with frames of 0.06 s, t runs 0,
// 0.3, 0.6, 0.9 and leaves the loop at 1.2. That is why the reaches set the end position
// themselves afterwards.
Sequence Legs::GlideEffector(Ref<GameObject> from, Ref<GameObject> to, float movement_time) {
    float t = 0.0f;
    do {
        const Vector3 a = from->LocalPosition();
        const Vector3 b = to->LocalPosition();
        m_effector->SetLocalPosition(Vector3((a + (b - a) * Mathf::Clamp01(t)).XY()));
        t += Time::DeltaTime() / movement_time;
        co_await EndOfFrame();
    } while (t <= 1.0f);
}

void Legs::ReplayJumpParticles() {
    GameObject& particles = *m_jump_particles;
    particles.SetActive(false);
    const Vector3 foot = m_effector->Position();
    // Takes x and y from the foot but the depth from the leg.
    particles.SetPosition(Vector3(foot.x, foot.y, gameObject().Position().z));
    particles.SetRotation(gameObject().GetRotation());
    particles.SetActive(true);
}

void Legs::TurnLeg(Vector2 direction) {
    const Vector3 ball = m_controller->gameObject().Position();
    const Vector3 aim = ball + Vector3(direction * 3.0f);
    const Vector3 to_ball = ball - aim;
    // A drag of (1, 0) gives to_ball (-3, 0), an angle of 180 and a rotation of 90 degrees, which
    // turns the up axis toward -x. The factor 3 does not affect the angle.
    const float angle = std::atan2(to_ball.y, to_ball.x) * Mathf::RAD2DEG;
    // The leg's up axis points away from the drag, along the launch.
    gameObject().SetLocalRotation(Rotation::Euler(0.0f, 0.0f, angle - 90.0f));
}

void Legs::SetLegSprites(bool status) {
    for (const Ref<GameObject>& sprite : m_leg_sprites)
        sprite->SetActive(status);
    // The fake leg shows exactly when the jointed sprites do not, so the ball never appears with
    // both.
    m_fake_leg->SetActive(!status);
}
