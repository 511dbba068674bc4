#pragma once
#include <vector>

#include "Platform/Core/DrawnPose.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"
#include "Scripts/Joystick/IJoystickInputReceiver.h"

class Animator;
class PlayerMovementController;

// The ball's one jointed leg: turns with the drag, extends on release, and kicks the ball away
// from the drag when the extending foot meets ground, then holds the foot and draws it back.
class Legs : public Component, public IJoystickInputReceiver, public DrawnPose {
    DECLARE_COMPONENT(Legs);

public:
    // Raised after every kick, once the ball was pushed.
    Event<> on_foot_touched_ground_event;
    // Raised when a released leg reached out all the way and met no ground: no kick.
    Event<> on_foot_missed_ground_event;

    void UpdateRotation(Vector2 direction) override;
    void OnTouchEnded(Vector2 last_direction) override;
    // Extends in the direction opposite to direction, without the checks of a release.
    void ElongLengsInput(Vector2 direction);
    // The kick: called by the foot when it meets ground.
    void OnFootTouch();
    void ElongLegs(float movement_time);

    // Scripted extension and return, started by LegsAnimation.
    Sequence AnimationElongLeg(Vector2 direction, float movement_duration, bool return_leg);
    Sequence AnimationReturngLeg(float movement_duration);

    bool IsElonging() const { return m_is_elonging; }
    bool IsRetaining() const { return m_is_retaining; }
    bool Is_collision_enabled() const { return is_collision_enabled; }
    void SetIs_collision_enabled(bool enabled) { is_collision_enabled = enabled; }
    bool CanUseLegs() const { return m_can_use_legs; }
    void SetCanUseLegs(bool can_use_legs) { m_can_use_legs = can_use_legs; }

    void OnCreate() override;
    void Update() override;
    // Drawn on the ball's drawn position, as it stands on its stepped one.
    bool DrawnPoseOf(const DrawShift& inherited, Vector2& position, float& degrees) const override;

private:
    Sequence MoveLegCoroutine(float movement_time);
    Sequence RetainFootCoroutine(Vector2 position);
    // Glides the foot target from one marker to the other over movement_time, frame by frame.
    Sequence GlideEffector(Ref<GameObject> from, Ref<GameObject> to, float movement_time);
    void ReplayJumpParticles();
    void TurnLeg(Vector2 direction);
    void SetLegSprites(bool status);

    float m_legs_force = 0.0f;
    float m_movement_time = 0.0f;
    Ref<GameObject> m_effector;
    Ref<GameObject> m_effector_startPosition;
    Ref<GameObject> m_effector_endPosition;
    Ref<GameObject> m_fake_leg;
    Ref<GameObject> m_normal_leg;
    std::vector<Ref<GameObject>> m_leg_sprites;
    Ref<PlayerMovementController> m_controller;
    Ref<Animator> m_legs_anim;
    Ref<GameObject> m_jump_particles;
    SequenceHandle m_move_leg_coroutine;
    SequenceHandle m_retain_leg_coroutine;
    bool m_is_elonging = false;
    bool m_is_retaining = false;
    bool m_can_use_legs = true;
    Vector3 m_jump_direction;
    bool is_collision_enabled = true;
    Vector2 m_direction;
};
