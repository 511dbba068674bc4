#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Vector.h"

class FollowCamera;

// A trigger zone: when the ball enters, the follow camera's offset moves to m_offset over
// m_transition_duration seconds. Every entry starts a change, even while one runs.
class CameraChanger : public Component {
    DECLARE_COMPONENT(CameraChanger);

public:
    void OnTriggerEnter(Collider2D& other) override;

private:
    Sequence ChangeOffset();

    Ref<FollowCamera> m_camera;
    Vector3 m_offset;
    float m_transition_duration = 0.0f;
};
