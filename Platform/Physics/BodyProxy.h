#pragma once
#include <cstdint>

#include "Platform/Core/Vector.h"
#include "Platform/Physics/Rigidbody2D.h"

class b2Body;
class b2World;
class GameObject;

// The Box2D body of one enabled Rigidbody2D. It is placed from the transform whenever the scene
// graph moved the object (or an ancestor) and writes its motion back after each step.
class BodyProxy {
public:
    // Creates the body from the component's values and the object's pose.
    BodyProxy(b2World& world, Rigidbody2D& rigidbody);
    // Keeps the velocity in the component and destroys the body with its fixtures.
    ~BodyProxy();
    BodyProxy(const BodyProxy&) = delete;
    BodyProxy& operator=(const BodyProxy&) = delete;

    // The proxy of a Box2D body, or nullptr for a static collider's own body.
    static BodyProxy* Of(const b2Body* body);
    // The object's world pose in the plane (angle in radians); false, with a warning, when it is
    // not usable (not finite, or too far out).
    static bool PoseOf(const GameObject& object, Vector2& position, float& angle);

    Rigidbody2D& rigidbody() const { return m_rigidbody; }
    // The rigidbody's object, kept here: the steps read it for every body.
    GameObject& Object() const { return m_object; }
    b2Body& Body() const { return *m_body; }
    // Moved by forces and contacts (a dynamic Rigidbody2D).
    bool IsDynamic() const { return m_rigidbody.m_body_type == RigidbodyType2D::Dynamic; }
    // A kinematic body that meets static and kinematic colliders: simulated as a gravity-free
    // dynamic body that contacts cannot move.
    bool IsFullKinematic() const {
        return m_rigidbody.m_body_type == RigidbodyType2D::Kinematic &&
               m_rigidbody.m_use_full_kinematic_contacts;
    }

    // Applies the component's body type and the settings that depend on it.
    void ApplyType();
    void ApplySettings();
    void MarkMassDirty() { m_mass_dirty = true; }
    // Mass from the component, inertia from the solid shapes scaled to that mass.
    void RefreshMass();
    void RefreshMassIfDirty();
    // Before a step: the rolling resistance's torque against the spin, if the body touches a solid
    // collider; it never turns the spin round.
    void ApplyRollingResistance(float dt);
    // Teleports the body if its object's transform changed since the last placement.
    void SyncPose();
    // After a step: the body's motion into the transform and the component's velocity fields.
    void WriteBack(float dt);
    // The body's current velocities into the component.
    void SaveVelocity();
    // Before a step: the pose it starts from, the one its object is drawn from until the next.
    void BeginStep();
    // The pose drawn at fraction (0..1) of the way from the last step's start to its end; false
    // when the object was moved since physics placed it (it is drawn where it is).
    bool PoseBetweenSteps(float fraction, Vector2& position, float& degrees) const;
    // The object's transform stamp right after the last write-back that moved it.
    uint64_t WrittenStamp() const { return m_written_stamp; }

private:
    // A solid contact whose response is on touches the body (as of the last step).
    bool TouchesSolid() const;

    b2World& m_world;
    Rigidbody2D& m_rigidbody;
    GameObject& m_object;
    b2Body* m_body = nullptr;
    uint64_t m_stamp = 0; // transform stamp at the last placement or write-back
    uint64_t m_written_stamp = 0;
    Vector2 m_position;            // body pose at the last placement or write-back
    float m_angle = 0.0f;          // radians
    Vector2 m_step_start_position; // body pose before the last step (or at the last teleport)
    float m_step_start_angle = 0.0f;
    bool m_mass_dirty = true;
};
