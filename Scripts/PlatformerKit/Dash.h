#pragma once
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"
#include "Scripts/PlatformerKit/Joystick.h"

class Rigidbody2D;
class PlayerPlatformerController;

// A burst of pushes in the stick's direction, with the character's own input off meanwhile. Landing
// arms it (it starts disarmed), dashing disarms it, and a landing cuts a running dash short.
class Dash : public Component {
    DECLARE_COMPONENT(Dash);

public:
    void OnCreate() override;

private:
    void OnDashKeyDown();
    void OnGroundTouched();
    Sequence DashCoroutine();

    Ref<Joystick> m_joystick;
    float m_dash_force = 0.0f;
    float m_dash_time = 0.0f;
    Ref<GameObject> m_particle_effect;
    Ref<Rigidbody2D> m_rigidbody;
    bool m_can_dash = false;
    SequenceHandle m_dash_coroutine;
    Ref<PlayerPlatformerController> m_player_controller;
    Subscription m_dash_key_listener;
    Subscription m_ground_listener;
};
