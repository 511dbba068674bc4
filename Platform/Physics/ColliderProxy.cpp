/*
 * Keeps one collider's Box2D fixtures matched to the scene. Sync drives it: it picks the body
 * again when the attachment or hierarchy count has changed, places the collider's own body if no
 * other is attached, and rebuilds the fixtures when the shape is dirty or the object has shifted
 * in its body's frame. Changes made elsewhere only set the dirty flag, so they reach Box2D at the
 * next Sync. Rebuild records the placement, layer and trigger state that later calls compare
 * against.
 */
#include "Platform/Physics/ColliderProxy.h"

#include <box2d/box2d.h>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Physics/BodyProxy.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/FixtureBuilder.h"
#include "Platform/Physics/Rigidbody2D.h"

namespace {
// Below this a change of placement is float noise from writing poses back, not a move.
constexpr float PLACEMENT_TOLERANCE = 1e-4f;

uint64_t g_trigger_flips = 0;
uint64_t g_attachment_changes = 0;

float WrapAngle(float radians) {
    // Brings the angle into -pi to pi, so nearly a full turn counts as nearly none: 6.2831 becomes
    // about -0.00009, which is within the tolerance.
    return std::remainder(radians, 2.0f * Mathf::PI);
}
} // namespace

bool ColliderProxy::Placement::Near(const Placement& other) const {
    return Vector2::Distance(position, other.position) <= PLACEMENT_TOLERANCE &&
           std::fabs(WrapAngle(angle - other.angle)) <= PLACEMENT_TOLERANCE &&
           Vector2::Distance(scale, other.scale) <= PLACEMENT_TOLERANCE;
}

ColliderProxy::ColliderProxy(b2World& world, Collider2D& collider, const uint64_t& attachment_epoch,
                             std::vector<ContactLink> pairs)
    : m_world(world), m_collider(collider), m_object(collider.gameObject()), m_pairs(std::move(pairs)),
      m_current_epoch(attachment_epoch) {
    collider.m_proxy = this;
}

ColliderProxy::~ColliderProxy() {
    // Comes first because it reaches each body through its fixtures, which destroying the own body
    // would free.
    DestroyFixtures();
    if (m_own_body)
        m_world.DestroyBody(m_own_body);
    m_collider.m_proxy = nullptr;
}

ColliderProxy* ColliderProxy::Of(const b2Fixture* fixture) {
    // Box2D has no const accessor for user data; it is only read here.
    return reinterpret_cast<ColliderProxy*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

void ColliderProxy::Sync(uint64_t attachment_epoch) {
    const GameObject& object = m_object;
    const uint64_t stamp = object.TransformStamp();
    // Its own body's write-back moved the object, and its shapes with it: nothing to place again.
    if (m_attached && stamp == m_attached->WrittenStamp() && &m_attached->Object() == &object)
        m_stamp = stamp;
    const bool moved = stamp != m_stamp;
    // The body to attach to changes only with the bodies or the hierarchy, not with a move.
    if (attachment_epoch != m_epoch || GameObject::HierarchyStamp() != m_hierarchy) {
        Attach(FindBody());
        // A Rigidbody2D without a proxy leaves m_attached null but is still found here, so the
        // collider is not taken for bodyless.
        m_bodyless = !m_attached && !m_collider.GetComponentInParent<Rigidbody2D>(true);
        m_epoch = attachment_epoch;
        m_hierarchy = GameObject::HierarchyStamp();
    }
    if (!m_attached)
        PlaceOwnBody(moved);
    // Needs the own body already placed, as the placement is measured against it. Moving together
    // with the body changes nothing here and costs no rebuild.
    if (moved && !CurrentPlacement().Near(m_placement))
        m_shape_dirty = true;
    m_stamp = stamp;
    if (m_shape_dirty) {
        Rebuild();
    } else if (m_layer != object.Layer()) {
        m_layer = object.Layer();
        for (b2Fixture* fixture : m_fixtures)
            FixtureBuilder::SetLayer(*fixture, m_layer);
    }
}

uint64_t ColliderProxy::TriggerFlips() {
    return g_trigger_flips;
}

uint64_t ColliderProxy::AttachmentChanges() {
    return g_attachment_changes;
}

bool ColliderProxy::KnownBodyless() const {
    return m_bodyless && m_epoch == m_current_epoch && m_hierarchy == GameObject::HierarchyStamp();
}

void ColliderProxy::Detach() {
    // Forgotten rather than destroyed, since Box2D frees fixtures with their body. Until the next
    // Sync there is no body to build on.
    m_fixtures.Clear();
    m_attached = nullptr;
    ++g_attachment_changes;
    m_shape_dirty = true;
}

BodyProxy* ColliderProxy::FindBody() const {
    for (const GameObject* o = &m_object; o; o = o->Parent())
        if (const Rigidbody2D* body = o->GetComponent<Rigidbody2D>(); body && body->m_proxy)
            return body->m_proxy;
    return nullptr;
}

void ColliderProxy::Attach(BodyProxy* body) {
    // Null matches m_attached from the start, so it counts as settled only once the own body
    // exists.
    if (body == m_attached && (body || m_own_body))
        return;
    // Must run while m_attached still names the old body, so that body is told its mass changed.
    DestroyFixtures();
    if (body && m_own_body) {
        m_world.DestroyBody(m_own_body);
        m_own_body = nullptr;
    }
    m_attached = body;
    ++g_attachment_changes;
    m_shape_dirty = true;
}

void ColliderProxy::PlaceOwnBody(bool moved) {
    if (m_own_body && !moved)
        return;
    Vector2 position;
    float angle = 0.0f;
    const bool usable = BodyProxy::PoseOf(m_object, position, angle);
    if (!m_own_body) {
        b2BodyDef def;
        def.position = {position.x, position.y};
        def.angle = angle;
        m_own_body = m_world.CreateBody(&def);
        m_shape_dirty = true;
    } else if (usable) {
        // Without a usable pose the existing body stays where it was.
        m_own_body->SetTransform({position.x, position.y}, angle);
    }
}

ColliderProxy::Placement ColliderProxy::CurrentPlacement() const {
    const GameObject& object = m_object;
    const b2Body& body = TargetBody();
    const Vector3 p = object.Position();
    // The position in the body's frame: an object at (5, 2) on an unturned body at (3, 2) gives
    // (2, 0), and still does after both move by (1, 0).
    const b2Vec2 local = b2MulT(body.GetTransform(), b2Vec2(p.x, p.y));
    const Vector3 scale = object.LossyScale();
    return {{local.x, local.y},
            object.GetRotation().ZAngle() * Mathf::DEG2RAD - body.GetAngle(),
            {scale.x, scale.y}};
}

b2Body& ColliderProxy::TargetBody() const {
    return m_attached ? m_attached->Body() : *m_own_body;
}

void ColliderProxy::Rebuild() {
    DestroyFixtures();
    b2Body& body = TargetBody();
    m_fixtures = FixtureBuilder::Build(m_collider, body, reinterpret_cast<uintptr_t>(this));
    m_layer = m_object.Layer();
    // m_trigger starts false, so a trigger's first build moves the count as well.
    if (m_trigger != m_collider.IsTrigger())
        ++g_trigger_flips;
    m_trigger = m_collider.IsTrigger();
    m_placement = CurrentPlacement();
    m_shape_dirty = false;
    if (m_attached)
        m_attached->MarkMassDirty();
}

void ColliderProxy::DestroyFixtures() {
    for (b2Fixture* fixture : m_fixtures)
        fixture->GetBody()->DestroyFixture(fixture);
    // Losing fixtures changes the attached body's mass; an empty list leaves it alone.
    if (!m_fixtures.Empty() && m_attached)
        m_attached->MarkMassDirty();
    m_fixtures.Clear();
}
