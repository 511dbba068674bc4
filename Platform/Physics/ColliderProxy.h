#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Core/Vector.h"
#include "Platform/Physics/FixtureBuilder.h"

class b2Body;
class b2Fixture;
class b2World;
class BodyProxy;
class Collider2D;
class ColliderProxy;
class GameObject;
struct ContactPair;

// An entry of a collider's pair list: the pair and the collider on its other side, so that a
// search for a pair reads the list alone.
struct ContactLink {
    ColliderProxy* other = nullptr;
    ContactPair* pair = nullptr;
};

// The Box2D fixtures of one enabled collider, on the body of the nearest Rigidbody2D up its
// hierarchy or on a static body of its own that follows its transform.
class ColliderProxy {
public:
    // attachment_epoch is the physics system's count of bodies joining and leaving, read later;
    // pairs is the empty list the contact tracker keeps this collider's pairs in.
    ColliderProxy(b2World& world, Collider2D& collider, const uint64_t& attachment_epoch,
                  std::vector<ContactLink> pairs);
    // Destroys the fixtures and the own static body.
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    // The proxy a fixture belongs to.
    static ColliderProxy* Of(const b2Fixture* fixture);

    Collider2D& collider() const { return m_collider; }
    BodyProxy* Attached() const { return m_attached; }
    // No Rigidbody2D up the hierarchy, as found when it was last attached, with no body and no
    // parent changed since: a static collider, known without looking up the hierarchy again.
    bool KnownBodyless() const;
    const FixtureBuilder::Fixtures& Fixtures() const { return m_fixtures; }
    // Whether the collider was a trigger when its fixtures were last built: as it is now from its
    // sync before a step to the end of the step.
    bool IsTrigger() const { return m_trigger; }
    // Moves on whenever a collider of any world is built as a trigger after being solid, or back.
    static uint64_t TriggerFlips();
    // Moves on whenever a collider of any world attaches to another body or to none.
    static uint64_t AttachmentChanges();
    // The object's layer as the fixtures were last filtered with.
    int Layer() const { return m_layer; }
    // The contact tracker's pairs of this collider, in no order.
    std::vector<ContactLink>& Pairs() { return m_pairs; }

    // Brings the fixtures in line with the scene: the body to attach to (re-resolved when the
    // transform changed or attachment_epoch moved on), pose, scale, layer and shape.
    void Sync(uint64_t attachment_epoch);
    // The attached body is going away and takes the fixtures with it.
    void Detach();
    void MarkShapeDirty() { m_shape_dirty = true; }

private:
    // Where the collider's object sits in its body's frame; a change rebuilds the shape.
    struct Placement {
        Vector2 position;
        float angle = 0.0f;
        Vector2 scale;
        bool Near(const Placement& other) const;
    };

    BodyProxy* FindBody() const;
    void Attach(BodyProxy* body);
    void PlaceOwnBody(bool moved);
    Placement CurrentPlacement() const;
    b2Body& TargetBody() const;
    void Rebuild();
    void DestroyFixtures();

    b2World& m_world;
    Collider2D& m_collider;
    const GameObject& m_object; // the collider's
    BodyProxy* m_attached = nullptr;
    b2Body* m_own_body = nullptr; // static, while not attached
    FixtureBuilder::Fixtures m_fixtures;
    std::vector<ContactLink> m_pairs;
    uint64_t m_stamp = 0;
    uint64_t m_epoch = 0;
    uint64_t m_hierarchy = 0; // GameObject::HierarchyStamp() at the last attachment
    const uint64_t& m_current_epoch;
    bool m_bodyless = false;
    int m_layer = -1;
    Placement m_placement;
    bool m_shape_dirty = true;
    bool m_trigger = false;
};
