#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

class Animator;
class AudioClip;
class AudioSource;
class Rigidbody2D;

// Catches the ball in its trigger area, draws it to the launch point over 0.2 s while holding it
// still, and pushes it off at m_launch_degrees with the "Launch" animation, a sound and a trail;
// then ignores the ball for 0.5 s.
class Trampoline : public Component {
    DECLARE_COMPONENT(Trampoline);

public:
    // Restarts the particles of the catch.
    void EnableAbsorbParticles();
    // Does nothing; animation clips may call it.
    void EnableExplotionParticles();
    // Takes the trail back under the trampoline and switches it off; player is ignored.
    void DisableeFollowParticles(GameObject* player);

    void OnCreate() override;
    void OnTriggerEnter(Collider2D& other) override;

private:
    Sequence LaunchCoroutine(Ref<Rigidbody2D> body);
    // Draws the ball to the launch point, holding it still, until done or the ball is gone.
    Sequence Absorb(Ref<Rigidbody2D> body);
    void Launch(Rigidbody2D& body);
    Sequence RecoilCoroutine();

    float m_launch_force = 0.0f; // a force for one physics step
    Ref<GameObject> m_launch_starting_point;
    Ref<Animator> m_anim;
    Ref<AudioSource> m_source;
    const AudioClip* m_sound = nullptr;
    float m_launch_degrees = 0.0f; // counter-clockwise from +x
    Ref<GameObject> m_arrow;
    Ref<GameObject> m_absorb_particles;
    Ref<GameObject> m_explotion_particles;
    Ref<GameObject> m_follow_particles;
    bool m_can_launch = true;
    SequenceHandle m_launch_coroutine;
    float m_launch_direction_x = 0.0f;
    float m_launch_direction_y = 0.0f;
};
