#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Scripts/Joystick/IJoystickInputReceiver.h"

class AudioClip;
class AudioSource;
class Legs;
class Rigidbody2D;

// Catches the ball: pulls it in past its centre and back onto it, holds it there static with the
// leg switched off, turns the launch guide against the joystick's drag and, on release, pushes the
// ball away from the drag. The leg comes back 0.4 s after the launch.
class Bubble : public Component, public IJoystickInputReceiver {
    DECLARE_COMPONENT(Bubble);

public:
    void UpdateRotation(Vector2 direction) override;
    void OnTouchEnded(Vector2 last_direction) override;

    void OnTriggerEnter(Collider2D& other) override;

private:
    Sequence CaptureCoroutine();
    // Moves the ball from `from` toward `to` by rate per second of scaled time, holding it still,
    // until the progress reaches 1 or the ball is gone.
    Sequence PullBall(Vector2 from, Vector2 to, float rate);
    void Hold();
    Sequence RecoilCoroutine();
    void SetCanUseLegs(bool can_use_legs);

    Ref<GameObject> m_launch_point;
    float m_launch_force = 0.0f; // the impulse's size
    Ref<GameObject> m_launch_guide;
    Ref<AudioSource> m_audio_source;
    const AudioClip* m_arrived_SFX = nullptr;
    const AudioClip* m_launched_SFX = nullptr;
    bool m_can_launch = false;
    Ref<Rigidbody2D> m_player_rigidbody;
    Ref<Legs> m_player_legs;
    SequenceHandle m_launch_coroutine;
};
