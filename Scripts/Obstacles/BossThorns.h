#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Vector.h"

// The boss's flying thorn: points along its direction, flies straight for 5 seconds damaging the
// player it touches, then plays a 2-second destruction effect and reports that it is done.
class BossThorns : public Component {
    DECLARE_COMPONENT(BossThorns);

public:
    static constexpr float FLIGHT_TIME = 5.0f;
    static constexpr float DESTRUCTION_TIME = 2.0f;

    // Raised with this thorn when its destruction effect ends.
    Event<BossThorns&> on_thorn_destroyed_event;

    // direction: unit length, or zero (the thorn then stays where it is).
    void Launch(Vector3 direction);
    void OnTriggerEnter(Collider2D& other) override;

private:
    Sequence Move(Vector3 direction);
    Sequence Destroy();
    // The trigger is off while only the effect shows.
    void SetTriggerEnabled(bool enabled);

    Ref<GameObject> m_thorns;
    Ref<GameObject> m_destory_particles;
    float m_speed = 0.0f; // world units per second
    SequenceHandle m_move_coroutine;
};
