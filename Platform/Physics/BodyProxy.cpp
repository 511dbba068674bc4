/*
 * Carries pose and velocity between a Rigidbody2D, its object's transform and a Box2D body. Before
 * a step, SyncPose brings in moves made from outside and BeginStep records where the step starts;
 * after it, WriteBack stores the result. Transform stamps tell the two directions apart: a stamp
 * other than m_stamp means that something else touched the transform. Angles are radians in the
 * body and in this class's fields, while the component and the transform use degrees.
 */
#include "Platform/Physics/BodyProxy.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Physics/ShapeCheck.h"

BodyProxy::BodyProxy(b2World& world, Rigidbody2D& rigidbody)
    : m_world(world), m_rigidbody(rigidbody), m_object(rigidbody.gameObject()) {
    const GameObject& object = m_object;
    PoseOf(object, m_position, m_angle);
    b2BodyDef def;
    def.position = {m_position.x, m_position.y};
    def.angle = m_angle;
    if (rigidbody.m_body_type != RigidbodyType2D::Static) {
        def.linearVelocity = {rigidbody.m_velocity.x, rigidbody.m_velocity.y};
        def.angularVelocity = rigidbody.m_angular_velocity * Mathf::DEG2RAD;
    }
    m_step_start_position = m_position;
    m_step_start_angle = m_angle;
    // Of reads this pointer back, so the proxy must stay at one address for as long as the body
    // exists.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = world.CreateBody(&def);
    m_stamp = object.TransformStamp();
    rigidbody.m_proxy = this;
    ApplyType();
    // A force stored in the component is applied once, after ApplyType has set type and mass, and
    // is then cleared even if the body is not dynamic.
    if (rigidbody.m_pending_force.SqrMagnitude() > 0.0f && IsDynamic())
        m_body->ApplyForceToCenter({rigidbody.m_pending_force.x, rigidbody.m_pending_force.y}, true);
    rigidbody.m_pending_force = {};
}

BodyProxy::~BodyProxy() {
    // The velocities have to be read while the body still exists.
    SaveVelocity();
    m_world.DestroyBody(m_body);
    m_rigidbody.m_proxy = nullptr;
}

bool BodyProxy::PoseOf(const GameObject& object, Vector2& position, float& angle) {
    const Vector3 p = object.Position();
    const float radians = object.GetRotation().ZAngle() * Mathf::DEG2RAD;
    // Both outputs are written only after the checks pass, so a caller's values survive a failure.
    if (!ShapeCheck::Point(p.XY()).empty() || !std::isfinite(radians)) {
        Log::Warning("Physics: '" + object.Path() +
                     "' has an unusable position; its body stays where it was");
        return false;
    }
    position = p.XY();
    angle = radians;
    return true;
}

BodyProxy* BodyProxy::Of(const b2Body* body) {
    // Box2D has no const accessor for user data; it is only read here.
    return reinterpret_cast<BodyProxy*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

// A full kinematic body keeps the type b2_dynamicBody, because Box2D makes no contacts between a
// kinematic body and static or other kinematic ones.
void BodyProxy::ApplyType() {
    b2BodyType type = b2_dynamicBody;
    if (m_rigidbody.m_body_type == RigidbodyType2D::Static)
        type = b2_staticBody;
    else if (m_rigidbody.m_body_type == RigidbodyType2D::Kinematic && !IsFullKinematic())
        type = b2_kinematicBody;
    // Box2D drops the body's contacts on a change; the contact tracker bridges the overlaps.
    m_body->SetType(type);
    if (IsFullKinematic()) {
        m_body->SetLinearVelocity({m_rigidbody.m_velocity.x, m_rigidbody.m_velocity.y});
        m_body->SetAngularVelocity(m_rigidbody.m_angular_velocity * Mathf::DEG2RAD);
    }
    ApplySettings();
}

void BodyProxy::ApplySettings() {
    const bool full_kinematic = IsFullKinematic();
    m_body->SetGravityScale(full_kinematic ? 0.0f : m_rigidbody.m_gravity_scale);
    m_body->SetLinearDamping(full_kinematic ? 0.0f : m_rigidbody.m_linear_drag);
    m_body->SetAngularDamping(full_kinematic ? 0.0f : m_rigidbody.m_angular_drag);
    m_body->SetFixedRotation(m_rigidbody.m_fixed_rotation || full_kinematic);
    // This has to come last: when SetFixedRotation changes the flag, Box2D recomputes the mass
    // from the fixtures and would overwrite the component's.
    RefreshMass();
}

void BodyProxy::RefreshMass() {
    m_mass_dirty = false;
    if (m_body->GetType() != b2_dynamicBody)
        return;
    // Box2D's mass from the solid fixtures (density 1), scaled to the component's mass.
    m_body->ResetMassData();
    b2MassData data;
    m_body->GetMassData(&data);
    const float mass = m_rigidbody.m_mass;
    if (data.mass > 0.0f) {
        // Inertia grows in proportion to mass: fixtures of mass 4 and inertia 2 with a component
        // mass of 2 give 2 * 2 / 4 = 1.
        data.I *= mass / data.mass;
    } else {
        // Without solid fixtures there is no shape to take inertia from; at 0, Box2D does not let
        // torques turn the body.
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = mass;
    m_body->SetMassData(&data);
}

void BodyProxy::RefreshMassIfDirty() {
    if (m_mass_dirty)
        RefreshMass();
}

void BodyProxy::ApplyRollingResistance(float dt) {
    const float resistance = m_rigidbody.m_rolling_resistance;
    if (resistance <= 0.0f || !IsDynamic() || !TouchesSolid())
        return;
    const float spin = m_body->GetAngularVelocity();
    // The torque that would stop the free spin in this step bounds it.
    const float stopping = std::fabs(spin) * m_body->GetInertia() / dt;
    m_body->ApplyTorque(-std::copysign(std::min(resistance, stopping), spin), true);
}

bool BodyProxy::TouchesSolid() const {
    // Box2D also lists contacts whose bounding boxes merely overlap, hence the IsTouching check.
    for (const b2ContactEdge* edge = m_body->GetContactList(); edge; edge = edge->next) {
        const b2Contact& contact = *edge->contact;
        if (contact.IsTouching() && contact.IsEnabled() && !contact.GetFixtureA()->IsSensor() &&
            !contact.GetFixtureB()->IsSensor())
            return true;
    }
    return false;
}

void BodyProxy::SyncPose() {
    const GameObject& object = m_object;
    const uint64_t stamp = object.TransformStamp();
    if (stamp == m_stamp)
        return;
    // The stamp is stored before the pose is checked, so an unusable position warns once for each
    // change and not on every call.
    m_stamp = stamp;
    Vector2 position;
    float angle = 0.0f;
    // A change that leaves the pose in the plane alone, such as one of z, does not count as a
    // teleport.
    if (!PoseOf(object, position, angle) || (position == m_position && angle == m_angle))
        return;
    m_body->SetTransform({position.x, position.y}, angle);
    m_position = position;
    m_angle = angle;
    // A teleport is drawn at once, not swept across.
    BeginStep();
}

void BodyProxy::BeginStep() {
    m_step_start_position = m_position;
    m_step_start_angle = m_angle;
}

bool BodyProxy::PoseBetweenSteps(float fraction, Vector2& position, float& degrees) const {
    const GameObject& object = m_object;
    if (object.TransformStamp() != m_stamp)
        return false;
    position = m_step_start_position + (m_position - m_step_start_position) * fraction;
    // The lag is taken from the body's own angles, which do not wrap, and added to the transform's
    // angle, so passing a full turn causes no long way round. From 0 to 10 degrees at fraction
    // 0.25 the lag is -7.5, which draws 2.5.
    const float behind = (m_step_start_angle - m_angle) * (1.0f - fraction);
    degrees = object.GetRotation().ZAngle() + behind * Mathf::RAD2DEG;
    return true;
}

void BodyProxy::WriteBack(float dt) {
    if (m_rigidbody.m_body_type == RigidbodyType2D::Static)
        return;
    if (IsFullKinematic()) {
        // It moves by its own velocity only: whatever contacts did to it is undone.
        const b2Vec2 v{m_rigidbody.m_velocity.x, m_rigidbody.m_velocity.y};
        const float w = m_rigidbody.m_angular_velocity * Mathf::DEG2RAD;
        // The pose is rebuilt from the one before the step: at velocity 3 and dt 0.02 the body
        // moves 0.06, whatever it hit. The velocities are reset before SaveVelocity, or the
        // contacts' effect would end up in the component.
        m_body->SetTransform(b2Vec2(m_position.x, m_position.y) + dt * v, m_angle + dt * w);
        m_body->SetLinearVelocity(v);
        m_body->SetAngularVelocity(w);
    }
    SaveVelocity();
    const b2Vec2 p = m_body->GetPosition();
    const float angle = m_body->GetAngle();
    // A body that did not move leaves the transform and its stamp untouched.
    if (p.x == m_position.x && p.y == m_position.y && angle == m_angle)
        return;
    GameObject& object = m_object;
    object.SetPosition({p.x, p.y, object.Position().z});
    // Rotation is rewritten only when the angle changed, which spares a sliding object the trip
    // through Euler angles; x and y tilt are kept.
    if (angle != m_angle) {
        const Vector3 euler = object.GetRotation().EulerAngles();
        object.SetRotation(Rotation::Euler(euler.x, euler.y, angle * Mathf::RAD2DEG));
    }
    m_position = {p.x, p.y};
    m_angle = angle;
    // The stamp is read after both writes. Otherwise SyncPose would take the body's own motion for
    // a move from outside.
    m_stamp = object.TransformStamp();
    m_written_stamp = m_stamp;
}

void BodyProxy::SaveVelocity() {
    // A static body has no velocity in Box2D, and saving it would wipe the values kept in the
    // component.
    if (m_body->GetType() == b2_staticBody)
        return;
    const b2Vec2 v = m_body->GetLinearVelocity();
    m_rigidbody.m_velocity = {v.x, v.y};
    m_rigidbody.m_angular_velocity = m_body->GetAngularVelocity() * Mathf::RAD2DEG;
}
