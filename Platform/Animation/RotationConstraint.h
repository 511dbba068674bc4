#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/DrawnPose.h"

// Holds its object's world angle about z at m_world_angle, whatever its parents turn: after the
// animators each frame it undoes the turn they gave it (a ball's eyes stay upright as it rolls).
class RotationConstraint : public Component, public DrawnPose {
    DECLARE_COMPONENT(RotationConstraint);

public:
    // After the animators, before the IK chains.
    static constexpr int SYSTEM_PRIORITY = 150;

    // Sets the world angle; the constraint's system calls it in LateUpdate.
    void LateTick(float dt);

    // Drawn where its parent's drawn turn carries it, still at m_world_angle.
    bool DrawnPoseOf(const DrawShift& inherited, Vector2& position, float& degrees) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_world_angle = 0.0f; // degrees about z
};
