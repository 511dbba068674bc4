#include "Platform/Physics/ContactTracker.h"

#include <box2d/box2d.h>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Layers.h"
#include "Platform/Physics/BodyProxy.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/ColliderProxy.h"
#include "Platform/Physics/Collision2D.h"
#include "Platform/Physics/Rigidbody2D.h"

namespace {
Vector2 ToVector(b2Vec2 v) {
    return {v.x, v.y};
}

bool Gone(const ColliderProxy* proxy) {
    return !proxy || proxy->collider().IsDestroyed();
}

bool LayersMeet(const ColliderProxy& a, const ColliderProxy& b) {
    return Layers::Collide(a.Layer(), b.Layer());
}

// Solid contacts of a full-contact kinematic body are reported but never pushed apart, except
// by a dynamic body.
bool KinematicTouch(const b2Contact& contact) {
    const BodyProxy* a = BodyProxy::Of(contact.GetFixtureA()->GetBody());
    const BodyProxy* b = BodyProxy::Of(contact.GetFixtureB()->GetBody());
    const bool a_dynamic = a && a->IsDynamic();
    const bool b_dynamic = b && b->IsDynamic();
    return (a && a->IsFullKinematic() && !b_dynamic) || (b && b->IsFullKinematic() && !a_dynamic);
}

bool FixturesOverlap(const b2Fixture& a, const b2Fixture& b) {
    for (int32 i = 0; i < a.GetShape()->GetChildCount(); ++i)
        for (int32 j = 0; j < b.GetShape()->GetChildCount(); ++j)
            if (b2TestOverlap(a.GetShape(), i, b.GetShape(), j, a.GetBody()->GetTransform(),
                              b.GetBody()->GetTransform()))
                return true;
    return false;
}

// One-way rule: a one-way collider responds only to what meets it from the side its up
// direction points to. normal_from_a points from a toward b.
bool ResponseEnabled(const Collider2D& a, const Collider2D& b, Vector2 normal_from_a) {
    if (a.IsOneWay() && Vector2::Dot(normal_from_a, a.OneWayUp()) <= 0.0f)
        return false;
    if (b.IsOneWay() && Vector2::Dot(-normal_from_a, b.OneWayUp()) <= 0.0f)
        return false;
    return true;
}
} // namespace

class ContactTracker::Listener : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(ContactTracker& tracker) : m_tracker(tracker) {}

    // Box2D re-enables contacts on every update, so the decision is applied every time.
    void PreSolve(b2Contact* contact, const b2Manifold*) override { m_tracker.PreSolve(*contact); }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return LayersMeet(*ColliderProxy::Of(a), *ColliderProxy::Of(b));
    }

private:
    ContactTracker& m_tracker;
};

ContactTracker::ContactTracker(b2World& world)
    : m_world(world), m_listener(std::make_unique<Listener>(*this)) {
    world.SetContactListener(m_listener.get());
    world.SetContactFilter(m_listener.get());
}

ContactTracker::~ContactTracker() {
    m_world.SetContactListener(nullptr);
    m_world.SetContactFilter(nullptr);
}

ContactTracker::Key ContactTracker::KeyOf(const ColliderProxy& x, const ColliderProxy& y) {
    const uint64_t a = x.collider().InstanceId();
    const uint64_t b = y.collider().InstanceId();
    return a < b ? Key{a, b} : Key{b, a};
}

ContactTracker::Pair* ContactTracker::Find(const ColliderProxy& x, const ColliderProxy& y) {
    auto it = m_pairs.find(KeyOf(x, y));
    return it == m_pairs.end() ? nullptr : &it->second;
}

ContactTracker::Pair& ContactTracker::Create(ColliderProxy& x, ColliderProxy& y, b2Contact& contact,
                                             bool in_pre_solve) {
    const bool x_first = x.collider().InstanceId() < y.collider().InstanceId();
    Pair& pair = m_pairs[KeyOf(x, y)];
    pair.a = x_first ? &x : &y;
    pair.b = x_first ? &y : &x;
    pair.serial = m_next_serial++;
    pair.trigger = x.collider().IsTrigger() || y.collider().IsTrigger();
    if (!pair.trigger)
        Describe(pair, contact, in_pre_solve);
    return pair;
}

// Where and how a solid pair began: point, normal, velocities and the one-way decision.
void ContactTracker::Describe(Pair& pair, b2Contact& contact, bool in_pre_solve) const {
    const b2Fixture* fa = contact.GetFixtureA();
    const b2Fixture* fb = contact.GetFixtureB();
    const b2Body* body_a = fa->GetBody();
    const b2Body* body_b = fb->GetBody();
    b2WorldManifold world;
    int points = 0;
    if (in_pre_solve) {
        contact.GetWorldManifold(&world);
        points = contact.GetManifold()->pointCount;
    } else {
        b2Manifold manifold;
        contact.Evaluate(&manifold, body_a->GetTransform(), body_b->GetTransform());
        world.Initialize(&manifold, body_a->GetTransform(), fa->GetShape()->m_radius, body_b->GetTransform(),
                         fb->GetShape()->m_radius);
        points = manifold.pointCount;
    }
    b2Vec2 point = 0.5f * (body_a->GetWorldCenter() + body_b->GetWorldCenter());
    b2Vec2 normal = body_b->GetWorldCenter() - body_a->GetWorldCenter();
    normal.Normalize();
    if (points > 0) {
        point.SetZero();
        for (int i = 0; i < points; ++i)
            point += world.points[i];
        point *= 1.0f / static_cast<float>(points);
        normal = world.normal;
    }
    const b2Vec2 relative =
        body_b->GetLinearVelocityFromWorldPoint(point) - body_a->GetLinearVelocityFromWorldPoint(point);
    // The contact's fixture A may belong to either side of the pair.
    const bool a_is_a = ColliderProxy::Of(fa) == pair.a;
    const float flip = a_is_a ? 1.0f : -1.0f;
    pair.point = ToVector(point);
    pair.normal = ToVector(flip * normal);
    pair.relative_velocity = ToVector(flip * relative);
    pair.velocity_a = ToVector((a_is_a ? body_a : body_b)->GetLinearVelocity());
    pair.velocity_b = ToVector((a_is_a ? body_b : body_a)->GetLinearVelocity());
    pair.response_enabled = ResponseEnabled(pair.a->collider(), pair.b->collider(), pair.normal);
}

void ContactTracker::PreSolve(b2Contact& contact) {
    ColliderProxy* x = ColliderProxy::Of(contact.GetFixtureA());
    ColliderProxy* y = ColliderProxy::Of(contact.GetFixtureB());
    if (Gone(x) || Gone(y))
        return;
    Pair* pair = Find(*x, *y);
    if (!pair)
        pair = &Create(*x, *y, contact, true);
    pair->solved = true;
    if (!pair->response_enabled || KinematicTouch(contact))
        contact.SetEnabled(false);
}

void ContactTracker::Track(b2Contact& contact) {
    const b2Fixture* fa = contact.GetFixtureA();
    const b2Fixture* fb = contact.GetFixtureB();
    ColliderProxy* x = ColliderProxy::Of(fa);
    ColliderProxy* y = ColliderProxy::Of(fb);
    if (Gone(x) || Gone(y))
        return;
    Pair* pair = Find(*x, *y);
    if (pair)
        pair->tracked = true;
    if ((pair && pair->touching) || !LayersMeet(*x, *y))
        return;
    if (!b2TestOverlap(fa->GetShape(), contact.GetChildIndexA(), fb->GetShape(), contact.GetChildIndexB(),
                       fa->GetBody()->GetTransform(), fb->GetBody()->GetTransform()))
        return;
    if (!pair) {
        pair = &Create(*x, *y, contact, false);
        pair->tracked = true;
    }
    pair->touching = true;
}

bool ContactTracker::Overlapping(const ColliderProxy& a, const ColliderProxy& b) {
    if (Gone(&a) || Gone(&b) || !LayersMeet(a, b))
        return false;
    for (const b2Fixture* fa : a.Fixtures())
        for (const b2Fixture* fb : b.Fixtures())
            if (fa->GetBody() != fb->GetBody() && FixturesOverlap(*fa, *fb))
                return true;
    return false;
}

void ContactTracker::AfterStep() {
    for (auto& [key, pair] : m_pairs)
        pair.touching = pair.tracked = false;
    for (b2Contact* contact = m_world.GetContactList(); contact; contact = contact->GetNext())
        Track(*contact);
    // Pairs Box2D does not track (any more) are tested here, so they end only when they part.
    for (auto& [key, pair] : m_pairs) {
        if (!pair.tracked)
            pair.touching = Overlapping(*pair.a, *pair.b);
        // A ball that hits hard and bounces off within one step has still collided.
        pair.touching = pair.touching || (pair.solved && !pair.trigger);
        pair.solved = false;
    }
    QueueStepEvents();
    Deliver();
}

void ContactTracker::QueueStepEvents() {
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        Pair& pair = it->second;
        const bool trigger = pair.a->collider().IsTrigger() || pair.b->collider().IsTrigger();
        if (pair.touching && trigger == pair.trigger) {
            ++it;
            continue;
        }
        if (pair.reported && pair.trigger)
            Queue(EventKind::Exit, it->first, pair);
        it = m_pairs.erase(it);
    }
    for (const auto& [key, pair] : m_pairs)
        if (!pair.reported)
            Queue(EventKind::Enter, key, pair);
    for (const auto& [key, pair] : m_pairs)
        if (pair.reported && pair.trigger)
            Queue(EventKind::Stay, key, pair);
}

void ContactTracker::EndOverlapsOf(const ColliderProxy& collider) {
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        const Pair& pair = it->second;
        if (pair.a != &collider && pair.b != &collider) {
            ++it;
            continue;
        }
        if (pair.reported && pair.trigger)
            Queue(EventKind::Exit, it->first, pair);
        it = m_pairs.erase(it);
    }
}

void ContactTracker::Queue(EventKind kind, const Key& key, const Pair& pair) {
    Event event;
    event.kind = kind;
    event.key = key;
    event.serial = pair.serial;
    event.a = &pair.a->collider();
    event.b = &pair.b->collider();
    event.trigger = pair.trigger;
    event.response_enabled = pair.response_enabled;
    event.point = pair.point;
    event.normal = pair.normal;
    event.relative_velocity = pair.relative_velocity;
    event.velocity_a = pair.velocity_a;
    event.velocity_b = pair.velocity_b;
    m_queue.push_back(std::move(event));
}

void ContactTracker::Deliver() {
    if (m_held || m_delivering)
        return;
    m_delivering = true;
    while (!m_queue.empty()) {
        const Event event = std::move(m_queue.front());
        m_queue.pop_front();
        Dispatch(event);
    }
    m_delivering = false;
}

void ContactTracker::Dispatch(const Event& event) {
    Collider2D* a = event.a.Get();
    Collider2D* b = event.b.Get();
    if (!a || !b)
        return;
    if (event.kind != EventKind::Exit) {
        // An earlier callback may have ended the pair, or destroyed one side.
        auto it = m_pairs.find(event.key);
        if (it == m_pairs.end() || it->second.serial != event.serial || a->IsDestroyed() || b->IsDestroyed())
            return;
        Pair& pair = it->second;
        if (pair.reported != (event.kind == EventKind::Stay))
            return;
        pair.reported = true;
    }
    Send(*a, *b, event, true);
    Send(*b, *a, event, false);
}

void ContactTracker::CollectReceivers(const Collider2D& self) {
    m_receivers.clear();
    const GameObject& own = self.gameObject();
    own.GetComponents(m_receivers);
    // The body's object hears about contacts of colliders on its children too.
    if (const Rigidbody2D* body = self.AttachedRigidbody(); body && &body->gameObject() != &own)
        body->gameObject().GetComponents(m_receivers);
}

void ContactTracker::Send(Collider2D& self, Collider2D& other, const Event& event, bool self_is_a) {
    CollectReceivers(self);
    Collision2D collision;
    if (event.kind == EventKind::Enter && !event.trigger) {
        collision.collider = &other;
        collision.own_collider = &self;
        collision.game_object = &other.gameObject();
        collision.rigidbody = other.AttachedRigidbody();
        collision.enabled = event.response_enabled;
        collision.point = event.point;
        collision.normal = self_is_a ? -event.normal : event.normal;
        collision.relative_velocity = self_is_a ? event.relative_velocity : -event.relative_velocity;
        collision.velocity = self_is_a ? event.velocity_a : event.velocity_b;
    }
    for (Component* receiver : m_receivers) {
        if (!receiver->IsActiveAndEnabled())
            continue;
        if (!event.trigger)
            receiver->OnCollisionEnter(collision);
        else if (event.kind == EventKind::Enter)
            receiver->OnTriggerEnter(other);
        else if (event.kind == EventKind::Stay)
            receiver->OnTriggerStay(other);
        else
            receiver->OnTriggerExit(other);
    }
}
