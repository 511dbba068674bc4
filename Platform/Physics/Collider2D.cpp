/*
 * Keeps the settings shared by the 2D colliders and passes their changes on to physics. Enabling
 * registers the collider with the current PhysicsSystem and disabling removes it; in between,
 * m_proxy links it to its fixtures. Setters store the value and mark the proxy dirty, so the
 * fixtures follow at its next sync. Bounds and the one-way direction are worked out from the
 * object's transform on each call.
 */
#include "Platform/Physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/BodyProxy.h"
#include "Platform/Physics/ColliderProxy.h"
#include "Platform/Physics/PhysicsSystem.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Physics/ShapeCheck.h"

REGISTER_COMPONENT(Collider2D) {
    r.Field("m_offset", &Collider2D::m_offset)
        .Field("m_is_trigger", &Collider2D::m_is_trigger)
        .Field("m_friction", &Collider2D::m_friction)
        .Field("m_bounciness", &Collider2D::m_bounciness)
        .Field("m_one_way", &Collider2D::m_one_way)
        .Field("m_one_way_up", &Collider2D::m_one_way_up)
        .Validate([](const Collider2D& collider, ValidationErrors& errors) {
            if (std::string error = ShapeCheck::Point(collider.m_offset); !error.empty())
                errors.Add("m_offset", error);
            if (collider.m_friction < 0.0f)
                errors.Add("m_friction", "must not be negative");
            if (collider.m_bounciness < 0.0f)
                errors.Add("m_bounciness", "must not be negative");
            if (collider.m_one_way && collider.m_one_way_up.Magnitude() <= Mathf::EPSILON)
                errors.Add("m_one_way_up", "must not be zero on a one-way collider");
        });
}

ColliderShape Collider2D::Shape() const {
    ColliderShape shape;
    ShapeInto(shape);
    return shape;
}

Rect Collider2D::WorldBounds() const {
    const ColliderShape shape = Shape();
    const Vector3 scale = gameObject().LossyScale();
    // The larger scale axis counts, without its sign: radius 0.5 at scale (2, -3) gives 1.5, so a
    // box 3 wide and 3 high.
    const float radius = shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // Starts inside out, so the first point replaces both corners; with no points, an empty Rect
    // is returned instead.
    Vector2 max = -min;
    for (Vector2 p : shape.points) {
        const Vector2 world = gameObject().TransformPoint(Vector3(p)).XY();
        min = {std::min(min.x, world.x - radius), std::min(min.y, world.y - radius)};
        max = {std::max(max.x, world.x + radius), std::max(max.y, world.y + radius)};
    }
    return shape.points.empty() ? Rect{} : Rect{min.x, min.y, max.x - min.x, max.y - min.y};
}

void Collider2D::SetOffset(Vector2 offset) {
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == m_is_trigger)
        return;
    m_is_trigger = trigger;
    ShapeChanged();
}

Vector2 Collider2D::OneWayUp() const {
    // Only the rotation is applied, so scale cannot flip or stretch the direction: (0, 1) on an
    // object turned by 180 degrees gives (0, -1).
    return (gameObject().GetRotation() * Vector3(m_one_way_up)).XY().Normalized();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (m_proxy && m_proxy->Attached())
        return &m_proxy->Attached()->rigidbody();
    // A null Attached() alone does not prove there is no body, so the hierarchy is searched unless
    // the proxy has already ruled one out.
    if (m_proxy && m_proxy->KnownBodyless())
        return nullptr;
    return GetComponentInParent<Rigidbody2D>(true);
}

void Collider2D::ShapeChanged() {
    // Without a proxy there is nothing to mark: a new one starts with its shape dirty.
    if (m_proxy)
        m_proxy->MarkShapeDirty();
}

void Collider2D::OnEnable() {
    if (PhysicsSystem* physics = PhysicsSystem::Current())
        physics->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsSystem* physics = PhysicsSystem::Current())
        physics->RemoveCollider(*this);
}
