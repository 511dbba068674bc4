/*
 * Answers ray and circle queries against the Box2D world of the current PhysicsSystem, and reads
 * or sets its gravity. Both queries refuse bad input first, then call SyncNow so that shapes match
 * the scene graph, and only then search. Box2D hands fixtures to a callback object, which filters
 * them through Candidate and keeps the best collider so far; the query returns what is left there.
 */
#include "Platform/Physics/Physics2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/ColliderProxy.h"
#include "Platform/Physics/PhysicsSystem.h"
#include "Platform/Physics/ShapeCheck.h"

namespace {
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A solid, live collider on a layer of mask.
Collider2D* Candidate(const b2Fixture* fixture, LayerMask mask) {
    if (fixture->IsSensor())
        return nullptr;
    Collider2D& collider = ColliderProxy::Of(fixture)->collider();
    // A destroyed collider keeps its fixture until the next physics step removes it, so the flag
    // has to be tested here.
    if (collider.IsDestroyed() || !mask.Contains(collider.gameObject().Layer()))
        return nullptr;
    return &collider;
}

// Keeps the closest hit; Box2D reports hits in no particular order.
class ClosestHit : public b2RayCastCallback {
public:
    ClosestHit(LayerMask mask, float length) : m_mask(mask), m_length(length) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = Candidate(fixture, m_mask);
        if (!collider)
            return -1.0f; // ignore it and go on
        // On equal fractions the lower InstanceId wins, so two colliders that share a surface do
        // not swap places with the order of reports.
        const bool closer = !m_hit.collider || fraction < m_fraction ||
                            (fraction == m_fraction && collider->InstanceId() < m_hit.collider->InstanceId());
        if (closer) {
            m_fraction = fraction;
            // The fraction is a share of the whole ray: 0.25 on a ray of 40 units gives a distance
            // of 10.
            m_hit = {collider, {point.x, point.y}, {normal.x, normal.y}, fraction * m_length};
        }
        // Box2D shortens the ray to the returned fraction, so farther fixtures drop out. The -1
        // above skips a fixture without shortening.
        return fraction; // clip the ray here
    }

    const RaycastHit2D& Hit() const { return m_hit; }

private:
    LayerMask m_mask;
    float m_length;
    float m_fraction = 1.0f;
    RaycastHit2D m_hit;
};

// The overlapping collider created first, so the answer does not depend on tree order.
class FirstOverlap : public b2QueryCallback {
public:
    FirstOverlap(const b2CircleShape& circle, LayerMask mask) : m_circle(circle), m_mask(mask) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = Candidate(fixture, m_mask);
        // A collider created later than the one already found cannot win, so its overlap test is
        // skipped. Returning true keeps the query going.
        if (!collider || (m_found && m_found->InstanceId() < collider->InstanceId()))
            return true;
        // The circle's centre is already in world coordinates, so it needs no transform of its
        // own.
        const b2Transform identity(b2Vec2_zero, b2Rot(0.0f));
        // A chain has one child per edge, and one touching child is enough.
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            if (b2TestOverlap(&m_circle, 0, fixture->GetShape(), child, identity,
                              fixture->GetBody()->GetTransform())) {
                m_found = collider;
                break;
            }
        return true;
    }

    Collider2D* Found() const { return m_found; }

private:
    const b2CircleShape& m_circle;
    LayerMask m_mask;
    Collider2D* m_found = nullptr;
};
} // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    PhysicsSystem* physics = PhysicsSystem::Current();
    const Vector2 unit = direction.Normalized();
    // A zero direction has to stop here, because Box2D asserts on a ray without length.
    if (!physics || !Finite(origin) || !Finite(unit) || unit.SqrMagnitude() == 0.0f ||
        !std::isfinite(distance) || distance <= 0.0f)
        return {};
    // Caps the ray at 2 * 100000 = 200000 units. This comes before the callback is built, because
    // hit distances are scaled from the capped length.
    distance = std::min(distance, 2.0f * ShapeCheck::MAX_COORDINATE);
    physics->SyncNow();
    ClosestHit callback(mask, distance);
    const Vector2 end = origin + unit * distance;
    physics->B2World().RayCast(&callback, {origin.x, origin.y}, {end.x, end.y});
    return callback.Hit();
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask mask) {
    PhysicsSystem* physics = PhysicsSystem::Current();
    if (!physics || !Finite(center) || !std::isfinite(radius) || radius <= 0.0f)
        return nullptr;
    physics->SyncNow();
    b2CircleShape circle;
    circle.m_p = {center.x, center.y};
    circle.m_radius = radius;
    b2AABB box;
    // The box only preselects fixtures; its corners reach beyond the circle, so the callback still
    // tests the exact shapes.
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    FirstOverlap callback(circle, mask);
    physics->B2World().QueryAABB(&callback, box);
    return callback.Found();
}

Vector2 Physics2D::Gravity() {
    const PhysicsSystem* physics = PhysicsSystem::Current();
    // The fallback equals the gravity a new PhysicsSystem starts with; change both together.
    return physics ? physics->Gravity() : Vector2(0.0f, -9.81f);
}

void Physics2D::SetGravity(Vector2 gravity) {
    // Without a physics system the value is dropped, not kept for a later one.
    if (PhysicsSystem* physics = PhysicsSystem::Current(); physics && Finite(gravity))
        physics->SetGravity(gravity);
}
