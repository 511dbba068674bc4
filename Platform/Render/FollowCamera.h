#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

class FollowCameraBody;

// A virtual camera: its object glides after the target at its body's offset and damping, and the
// live one (the most recently enabled) moves the main camera to itself after the frame's ticks.
// Without a body or a target it stays where its object is (a fixed shot).
class FollowCamera : public Component {
    DECLARE_COMPONENT(FollowCamera);

public:
    Ref<GameObject> m_follow; // the target; may be empty

    // The body (the FollowCameraBody on this object) that keeps the offset, or nullptr.
    FollowCameraBody* GetBody() const;
    // The follow camera that drives the main camera, or nullptr.
    static FollowCamera* Live();
    // Moves this camera's object dt seconds of damping closer to target + offset; the first
    // move after it is enabled lands there at once.
    void Advance(float dt);
    // From where its object is to where it is drawn: it glides after its target's drawn position
    // as its object glides after the stepped one.
    Vector2 DrawnGap() const { return m_drawn_gap; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_placed = false;
    Vector2 m_drawn_gap;
};
