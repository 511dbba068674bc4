#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Vector.h"

#include "Platform/Core/DrawnPose.h"

class BodyProxy;

// How a body moves: by forces and contacts, by its own velocity only, or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// How AddForce applies its vector: as a force acting for one physics step, or an impulse now.
enum class ForceMode2D { Force, Impulse };

// A 2D rigid body simulated by the physics system. Its object's colliders, and those of its
// children without a body of their own, move with it. Every value can be read and set while the
// object is inactive; it applies when the body is next in the world.
class Rigidbody2D : public Component, public DrawnPose {
    DECLARE_COMPONENT(Rigidbody2D);

public:
    RigidbodyType2D BodyType() const { return m_body_type; }
    // Switchable at any time; switching to static stops the body (velocity and spin zero).
    void SetBodyType(RigidbodyType2D type);
    // The kinematic flag: true is the same as SetBodyType(Kinematic), false as Dynamic.
    bool IsKinematic() const { return m_body_type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic);

    // Linear velocity in world units per second. Ignored (stays zero) on a static body.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Angular velocity in degrees per second, counter-clockwise. Ignored on a static body.
    float AngularVelocity() const;
    void SetAngularVelocity(float degrees_per_second);

    // Multiplier of the world's gravity for this body (dynamic bodies only).
    float GravityScale() const { return m_gravity_scale; }
    void SetGravityScale(float scale);
    // Mass in kilograms (> 0); inertia follows from the shapes of the solid colliders.
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    bool FixedRotation() const { return m_fixed_rotation; }
    void SetFixedRotation(bool fixed);

    // Pushes a dynamic body (others ignore it): a Force acts during the next physics step
    // (velocity change force * step / mass), an Impulse changes the velocity now by impulse / mass.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    // Drawn between its last two physics states at the frame's time (m_interpolate), one physics
    // step behind the stepped pose, so that motion shows smooth at any frame rate.
    bool DrawnPoseOf(const DrawShift& inherited, Vector2& position, float& degrees) const override;

    void OnEnable() override;
    void OnDisable() override;

    bool m_interpolate = true; // drawn between physics states; false: drawn at the stepped pose

private:
    friend class BodyProxy;
    friend class ColliderProxy;
    friend class BodySync;
    friend class PhysicsSystem;

    bool Simulated() const;

    RigidbodyType2D m_body_type = RigidbodyType2D::Dynamic;
    float m_mass = 1.0f;
    float m_gravity_scale = 1.0f;
    float m_linear_drag = 0.0f;
    float m_angular_drag = 0.05f;
    // Torque in N·m against the spin while the body touches a solid collider: rolling comes to a
    // stop on flat ground, and the flight is left alone.
    float m_rolling_resistance = 0.0f;
    bool m_fixed_rotation = false;
    // A kinematic body that also meets static and kinematic colliders (the foot's trigger).
    bool m_use_full_kinematic_contacts = false;
    Vector2 m_velocity;
    float m_angular_velocity = 0.0f; // degrees per second
    Vector2 m_pending_force;         // forces added while the body was not in the world yet
    BodyProxy* m_proxy = nullptr;    // owned by the physics system while enabled
};
