#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Layers.h"

// Three rays straight down, from the object and from either side of it, tell whether the
// character stands on ground. Every physics tick it probes and raises the events on each turn.
class IsTouchingGround : public Component {
    DECLARE_COMPONENT(IsTouchingGround);

public:
    // The probe found ground where the tick before found none (the first tick counts from airborne).
    inline static Event<> OnGroundTouchedEvent;
    // The probe found none where the tick before found ground.
    inline static Event<> OnStopTouchingGroundEvent;

    // Probes anew on every read.
    bool IsPlayerTouchingGround();

    void FixedUpdate() override;

private:
    bool Probe(float x_offset) const;

    LayerMask m_ground_mask;
    float m_jump_raycast_distance = 3.0f;
    float m_jump_raycast_amplitude = 3.0f;
    bool m_is_touching_ground = false;
    // What the physics ticks last found; reads of the property between ticks leave it alone.
    bool m_grounded_at_last_tick = false;
};
