/*
 * Keeps a body's settings and motion in the component and passes changes on to its physics proxy
 * while it has one. The setters that take numbers refuse bad input first, then store the value,
 * then push it through m_proxy; without a proxy the stored value simply waits. Velocities are read
 * from the Box2D body while simulated, because the steps change them there. OnEnable and OnDisable
 * hand the body to the current PhysicsSystem and take it back.
 */
#include "Platform/Physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <cmath>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/BodyProxy.h"
#include "Platform/Physics/PhysicsSystem.h"

namespace {
[[maybe_unused]] const bool s_body_types =
    ComponentRegistry::AddEnum<RigidbodyType2D>("RigidbodyType2D", {{"dynamic", RigidbodyType2D::Dynamic},
                                                                    {"kinematic", RigidbodyType2D::Kinematic},
                                                                    {"static", RigidbodyType2D::Static}});

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Refuses a non-finite value with a warning naming the body and the operation.
bool Accept(bool finite, const Rigidbody2D& body, const char* what) {
    if (!finite)
        Log::Warning(std::string("Physics: ") + what + " on '" + body.gameObject().Path() +
                     "' ignored: not a finite number");
    return finite;
}
} // namespace

REGISTER_COMPONENT(Rigidbody2D) {
    r.Field("m_body_type", &Rigidbody2D::m_body_type)
        .Field("m_mass", &Rigidbody2D::m_mass)
        .Field("m_gravity_scale", &Rigidbody2D::m_gravity_scale)
        .Field("m_linear_drag", &Rigidbody2D::m_linear_drag)
        .Field("m_angular_drag", &Rigidbody2D::m_angular_drag)
        .Field("m_rolling_resistance", &Rigidbody2D::m_rolling_resistance)
        .Field("m_fixed_rotation", &Rigidbody2D::m_fixed_rotation)
        .Field("m_use_full_kinematic_contacts", &Rigidbody2D::m_use_full_kinematic_contacts)
        .Field("m_interpolate", &Rigidbody2D::m_interpolate)
        .State("m_velocity", &Rigidbody2D::m_velocity)
        .State("m_angular_velocity", &Rigidbody2D::m_angular_velocity)
        .Validate([](const Rigidbody2D& body, ValidationErrors& errors) {
            // Written as a negation so that NaN, for which every comparison is false, is refused
            // too. Zero must not pass, since AddForce divides by the mass.
            if (!(body.m_mass > 0.0f))
                errors.Add("m_mass", "must be positive");
            if (body.m_linear_drag < 0.0f)
                errors.Add("m_linear_drag", "must not be negative");
            if (body.m_angular_drag < 0.0f)
                errors.Add("m_angular_drag", "must not be negative");
            if (body.m_rolling_resistance < 0.0f)
                errors.Add("m_rolling_resistance", "must not be negative");
        });
}

bool Rigidbody2D::Simulated() const {
    return m_proxy != nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == m_body_type)
        return;
    // The order matters: the velocity is saved while the old type still holds, the static case
    // then zeroes the stored values, and ApplyType runs last, when type and velocities are
    // settled.
    if (Simulated())
        m_proxy->SaveVelocity();
    m_body_type = type;
    if (type == RigidbodyType2D::Static) {
        m_velocity = {};
        m_angular_velocity = 0.0f;
    }
    if (Simulated())
        m_proxy->ApplyType();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vector2 Rigidbody2D::Velocity() const {
    if (!Simulated())
        return m_velocity;
    const b2Vec2 v = m_proxy->Body().GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    // Accept is asked first, so a non-finite velocity is warned about even on a static body, while
    // a finite one is dropped there silently.
    if (!Accept(Finite(velocity), *this, "SetVelocity") || m_body_type == RigidbodyType2D::Static)
        return;
    m_velocity = velocity;
    if (Simulated())
        m_proxy->Body().SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const {
    // Box2D spins in radians and this component in degrees: a body turning at 3.1416 radians per
    // second reads as about 180. SetAngularVelocity converts the other way.
    return Simulated() ? m_proxy->Body().GetAngularVelocity() * Mathf::RAD2DEG : m_angular_velocity;
}

void Rigidbody2D::SetAngularVelocity(float degrees_per_second) {
    if (!Accept(std::isfinite(degrees_per_second), *this, "SetAngularVelocity") ||
        m_body_type == RigidbodyType2D::Static)
        return;
    m_angular_velocity = degrees_per_second;
    if (Simulated())
        m_proxy->Body().SetAngularVelocity(degrees_per_second * Mathf::DEG2RAD);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Accept(std::isfinite(scale), *this, "SetGravityScale"))
        return;
    m_gravity_scale = scale;
    if (Simulated())
        m_proxy->ApplySettings();
}

void Rigidbody2D::SetMass(float mass) {
    if (!Accept(std::isfinite(mass), *this, "SetMass"))
        return;
    // NaN was already refused above, so this plain comparison is enough to catch zero and negative
    // masses.
    if (mass <= 0.0f) {
        Log::Warning("Physics: SetMass on '" + gameObject().Path() + "' ignored: the mass must be positive");
        return;
    }
    m_mass = mass;
    if (Simulated())
        m_proxy->RefreshMass();
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    m_fixed_rotation = fixed;
    if (Simulated())
        m_proxy->ApplySettings();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Accept(Finite(force), *this, "AddForce") || m_body_type != RigidbodyType2D::Dynamic)
        return;
    // An impulse changes the velocity at once by impulse / mass: (4, 0) on a mass of 2 adds (2,
    // 0). Box2D does this for a simulated body, and the true argument wakes it if it sleeps;
    // otherwise the stored velocity takes the change.
    if (mode == ForceMode2D::Impulse) {
        if (Simulated())
            m_proxy->Body().ApplyLinearImpulseToCenter({force.x, force.y}, true);
        else
            m_velocity += force / m_mass;
        return;
    }
    // A force needs a step to act over, so without a simulated body it can't become velocity here.
    // Such forces add up instead: (1, 0) and then (2, 0) leave (3, 0) pending.
    if (Simulated())
        m_proxy->Body().ApplyForceToCenter({force.x, force.y}, true);
    else
        m_pending_force += force;
}

void Rigidbody2D::OnEnable() {
    if (PhysicsSystem* physics = PhysicsSystem::Current())
        physics->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsSystem* physics = PhysicsSystem::Current())
        physics->RemoveBody(*this);
}

bool Rigidbody2D::DrawnPoseOf(const DrawShift&, Vector2& position, float& degrees) const {
    // The tests run left to right: the proxy and the world must exist before either is used. Any
    // failing test returns false without touching position or degrees here.
    return m_interpolate && m_proxy && World::Exists() &&
           m_proxy->PoseBetweenSteps(World::Current().StepFraction(), position, degrees);
}
