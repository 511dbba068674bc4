#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Vector.h"

class Animator;
class AudioClip;
class AudioSource;
class PlayerMovementController;

// A trigger area that replaces the ball's velocity: axis by axis (an override or the incoming
// speed, times a factor), or a fixed speed toward a target. It then ignores the ball for 0.5 s;
// its sound and "vfx" trigger fire at most once a second.
class Speeder : public Component {
    DECLARE_COMPONENT(Speeder);

public:
    void OnCreate() override;
    void OnTriggerEnter(Collider2D& other) override;

private:
    Vector2 NewVelocity(Vector2 incoming) const;
    Sequence CooldownCoroutine();
    Sequence PlaySfxCoroutine();

    Ref<PlayerMovementController> playerMovementController;
    Ref<AudioSource> m_audio_source; // both on the speeder's own object
    Ref<Animator> m_animator;
    SequenceHandle m_play_sfx_coroutine;
    SequenceHandle m_cooldown_coroutine;
    float m_x_bounce_direction = 1.0f;
    bool m_override_x_velocity = false;
    float m_x_velocity = 10.0f; // units per second
    float m_y_bounce_direction = -1.0f;
    bool m_override_y_velocity = true;
    float m_y_velocity = 10.0f;
    bool m_use_transform_target = false;
    Ref<GameObject> m_transform_target; // needed in target mode only
    float m_speed_to_target = 0.0f;
    const AudioClip* m_speeder_SFX = nullptr;
    Ref<GameObject> m_follow_particles;
    bool m_is_on_cooldown = false;
};
