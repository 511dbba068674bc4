#pragma once
#include "Platform/Core/Curve.h"
#include "Platform/Core/Event.h"
#include "Scripts/PlatformerKit/Joystick.h"

class Rigidbody2D;
class PlayerInputPlatformer;
class IsTouchingGround;

// Runs left and right with acceleration and deceleration, jumps as high as the jump key is held
// (once more in the air where allowed), and steers less and less in the air after take-off.
// Its object carries the body, the ground probe and the jump key's source.
class PlayerPlatformerController : public Component {
    DECLARE_COMPONENT(PlayerPlatformerController);

public:
    // Gates jumps and running; the dash switches it off while it pushes.
    bool IsInputEnabled() const { return m_is_input_enabled; }
    void SetIsInputEnabled(bool is_input_enabled) { m_is_input_enabled = is_input_enabled; }

    void OnCreate() override;
    void Update() override;

private:
    void OnJumpKeyDown();
    // The rise: holds the upward speed on the curve while the key is held, within the rise times.
    Sequence Jump(float jump_force);
    // Air control: the running speed follows the air curve until the character lands.
    Sequence SpeedDesacelarationOnAir();
    float Horizontal() const { return m_joystick->Horizontal(); }
    bool IsGrounded() const;
    // No input while moving: the speed falls by rate per second, to 0.
    void Decelerate(float rate);

    Ref<Joystick> m_joystick;
    float m_movement_speed = 0.0f;
    float m_movement_aceleration = 0.0f;
    float m_movement_desaceleration = 0.0f;
    Curve m_speed_reduction_on_air_curve;
    float m_air_desaceleration_time = 0.0f;
    float m_jump_force = 0.0f;
    float m_double_jump_force = 0.0f;
    float m_max_jump_time = 0.0f;
    float m_min_jump_time = 0.0f;
    Curve m_jump_speed_curve;
    bool m_can_double_jump = false;
    float m_minimun_air_speed = 0.0f;
    Ref<Rigidbody2D> m_rigidbody;
    Ref<PlayerInputPlatformer> m_player_input;
    Ref<IsTouchingGround> m_is_touchingGround;
    float m_current_speed_normalized = 0.0f;
    int m_movement_direction = 0;
    bool m_already_double_jump = false;
    bool m_is_input_enabled = true;
    SequenceHandle m_jump_coroutine;
    SequenceHandle m_desaceleration_on_air_coroutine;
    Subscription m_jump_key_listener;
};
