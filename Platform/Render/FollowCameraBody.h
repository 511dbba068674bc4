#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Vector.h"

// The part of a follow camera that keeps it at an offset from its target, with damping per axis.
// On the follow camera's object; game code writes both fields at run time.
class FollowCameraBody : public Component {
    DECLARE_COMPONENT(FollowCameraBody);

public:
    Vector3 m_offset{0.0f, 0.0f, -10.0f}; // world units from the target to the camera
    // Seconds to close all but 1% of a gap, x and y; 0 follows at once. z always follows at once.
    Vector2 m_damping{1.0f, 1.0f};

    // The share of a gap closed in dt seconds with damping (0 at dt 0, 1 with no damping).
    static float DampingStep(float damping, float dt);
};
