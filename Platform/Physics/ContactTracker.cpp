#include "Platform/Physics/ContactTracker.h"

#include <algorithm>
#include <bit>
#include <box2d/box2d.h>
#include <iterator>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Layers.h"
#include "Platform/Physics/BodyProxy.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/ColliderProxy.h"
#include "Platform/Physics/Collision2D.h"
#include "Platform/Physics/FixtureBuilder.h"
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

bool LayersMeet(const b2Fixture& a, const b2Fixture& b) {
    return Layers::Collide(FixtureBuilder::LayerOf(a), FixtureBuilder::LayerOf(b));
}

// A full-contact kinematic body is simulated as a dynamic body without gravity that does not
// turn (BodyProxy::ApplySettings), so Box2D's own body tells most bodies apart without the proxy.
bool FullKinematic(const b2Body* body) {
    if (body->GetType() != b2_dynamicBody || body->GetGravityScale() != 0.0f || !body->IsFixedRotation())
        return false;
    const BodyProxy* proxy = BodyProxy::Of(body);
    return proxy && proxy->IsFullKinematic();
}

bool Dynamic(const b2Body* body) {
    const BodyProxy* proxy = BodyProxy::Of(body);
    return proxy && proxy->IsDynamic();
}

// Solid contacts of a full-contact kinematic body are reported but never pushed apart, except
// by a dynamic body.
bool KinematicTouch(const b2Contact& contact) {
    const b2Body* a = contact.GetFixtureA()->GetBody();
    const b2Body* b = contact.GetFixtureB()->GetBody();
    return (FullKinematic(a) && !Dynamic(b)) || (FullKinematic(b) && !Dynamic(a));
}

// Where a contact's pair was last seen: a slot of ContactTracker::m_seen.
size_t SeenSlot(const b2Contact& contact, size_t slots) {
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&contact));
    return static_cast<size_t>(((address >> 4) * 0x9E3779B97F4A7C15ull) >> 32) & (slots - 1);
}

// Far beyond the error of Box2D's distance test, so a pair this far apart or this deep inside
// is answered as b2TestOverlap would answer it.
constexpr float CLEARLY = 1e-3f;

bool BoxesApart(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x - b.upperBound.x > CLEARLY || b.lowerBound.x - a.upperBound.x > CLEARLY ||
           a.lowerBound.y - b.upperBound.y > CLEARLY || b.lowerBound.y - a.upperBound.y > CLEARLY;
}

// Whether a circle's centre lies deep inside a polygon.
bool CentreInside(const b2Shape& circle, const b2Transform& at, const b2Shape& polygon,
                  const b2Transform& where) {
    const auto& shape = static_cast<const b2PolygonShape&>(polygon);
    const b2Vec2 centre = b2MulT(where, b2Mul(at, static_cast<const b2CircleShape&>(circle).m_p));
    for (int32 i = 0; i < shape.m_count; ++i)
        if (b2Dot(shape.m_normals[i], centre - shape.m_vertices[i]) > -CLEARLY)
            return false;
    return true;
}

// b2TestOverlap, which runs a distance search for every pair. Most pairs of a trigger are plainly
// apart or plainly inside, which the bounding boxes or a circle's centre tell at a fraction of
// the cost; only pairs near touching are searched.
bool ShapesOverlap(const b2Shape& a, int32 child_a, const b2Transform& at_a, const b2Shape& b, int32 child_b,
                   const b2Transform& at_b) {
    const b2Shape::Type type_a = a.GetType();
    const b2Shape::Type type_b = b.GetType();
    if (type_a == b2Shape::e_circle && type_b == b2Shape::e_polygon && CentreInside(a, at_a, b, at_b))
        return true;
    if (type_b == b2Shape::e_circle && type_a == b2Shape::e_polygon && CentreInside(b, at_b, a, at_a))
        return true;
    b2AABB box_a;
    b2AABB box_b;
    a.ComputeAABB(&box_a, at_a, child_a);
    b.ComputeAABB(&box_b, at_b, child_b);
    return !BoxesApart(box_a, box_b) && b2TestOverlap(&a, child_a, &b, child_b, at_a, at_b);
}

bool FixturesOverlap(const b2Fixture& a, const b2Fixture& b) {
    for (int32 i = 0; i < a.GetShape()->GetChildCount(); ++i)
        for (int32 j = 0; j < b.GetShape()->GetChildCount(); ++j)
            if (ShapesOverlap(*a.GetShape(), i, a.GetBody()->GetTransform(), *b.GetShape(), j,
                              b.GetBody()->GetTransform()))
                return true;
    return false;
}

// A solid contact touches as the step's manifold says. A sensor's overlap is tested at the poses
// the step ended with, so a trigger's enter and exit come in the step that made them; Box2D would
// test it only at the start of the next.
bool TouchingNow(const b2Contact& contact) {
    const b2Fixture* fa = contact.GetFixtureA();
    const b2Fixture* fb = contact.GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor())
        return contact.IsTouching();
    return ShapesOverlap(*fa->GetShape(), contact.GetChildIndexA(), fa->GetBody()->GetTransform(),
                         *fb->GetShape(), contact.GetChildIndexB(), fb->GetBody()->GetTransform());
}

// One-way rule: a one-way collider responds only to what meets it from the side its up
// direction points to. normal_from_a points from a toward b.
bool ResponseEnabled(const Collider2D& a, const Collider2D& b, Vector2 normal_from_a) {
    // With up (0, 1), a body above the collider gives normal (0, 1) and dot 1, so it is held; from
    // below the dot is -1 and it passes. An exactly sideways contact has dot 0 and passes too.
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

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return LayersMeet(*a, *b); }

private:
    ContactTracker& m_tracker;
};

ContactTracker::ContactTracker(b2World& world)
    : m_world(world), m_listener(std::make_unique<Listener>(*this)) {
    AddSlots();
    world.SetContactListener(m_listener.get());
    world.SetContactFilter(m_listener.get());
}

ContactTracker::~ContactTracker() {
    // The world keeps raw pointers to the listener, which is freed with m_listener, so they are
    // cleared first. The world must outlive the tracker.
    m_world.SetContactListener(nullptr);
    m_world.SetContactFilter(nullptr);
}

ContactTracker::Pair* ContactTracker::Find(ColliderProxy& x, ColliderProxy& y) {
    const bool x_shorter = x.Pairs().size() <= y.Pairs().size();
    const ColliderProxy* wanted = x_shorter ? &y : &x;
    for (const ContactLink& link : (x_shorter ? x : y).Pairs())
        if (link.other == wanted)
            return link.pair;
    return nullptr;
}

ContactTracker::Pair* ContactTracker::FindFor(const b2Contact& contact, ColliderProxy& x, ColliderProxy& y) {
    Seen& seen = m_seen[SeenSlot(contact, m_seen.size())];
    const Pair* last = seen.pair;
    if (seen.contact == &contact && ((last->a == &x && last->b == &y) || (last->a == &y && last->b == &x)))
        return seen.pair;
    Pair* pair = Find(x, y);
    if (pair)
        seen = {&contact, pair};
    return pair;
}

ContactTracker::Pair& ContactTracker::Create(ColliderProxy& x, ColliderProxy& y, b2Contact& contact,
                                             bool in_pre_solve) {
    if (m_free.empty())
        AddSlots();
    Pair& pair = *m_free.back();
    m_free.pop_back();
    pair = Pair();
    const bool x_first = x.collider().InstanceId() < y.collider().InstanceId();
    pair.a = x_first ? &x : &y;
    pair.b = x_first ? &y : &x;
    pair.key = {pair.a->collider().InstanceId(), pair.b->collider().InstanceId()};
    pair.serial = m_next_serial++;
    pair.trigger = x.collider().IsTrigger() || y.collider().IsTrigger();
    if (!pair.trigger)
        Describe(pair, contact, in_pre_solve);
    x.Pairs().push_back({&y, &pair});
    y.Pairs().push_back({&x, &pair});
    m_order.push_back(&pair);
    m_seen[SeenSlot(contact, m_seen.size())] = {&contact, &pair};
    return pair;
}

void ContactTracker::AddSlots() {
    constexpr size_t SLOTS_PER_BLOCK = 256;
    m_blocks.push_back(std::make_unique<Pair[]>(SLOTS_PER_BLOCK));
    const size_t slots = m_blocks.size() * SLOTS_PER_BLOCK;
    for (std::vector<Pair*>* list : {&m_free, &m_order, &m_scratch, &m_ending, &m_stays})
        list->reserve(slots);
    m_queue.reserve(2 * slots);
    // Twice as many as there are pairs: a contact rarely shares its slot.
    m_seen.assign(std::bit_ceil(2 * slots), Seen());
    for (size_t i = SLOTS_PER_BLOCK; i-- > 0;)
        m_free.push_back(&m_blocks.back()[i]);
}

// The pair leaves its colliders' lists now and m_order at the next Compact.
void ContactTracker::End(Pair& pair) {
    for (ColliderProxy* side : {pair.a, pair.b}) {
        std::vector<ContactLink>& list = side->Pairs();
        auto it = std::find_if(list.begin(), list.end(),
                               [&pair](const ContactLink& link) { return link.pair == &pair; });
        *it = list.back();
        list.pop_back();
    }
    pair.a = pair.b = nullptr;
    pair.serial = 0;
}

// Drops ended pairs from m_order and merges in the pairs made since the last time, which wait
// behind its sorted part.
void ContactTracker::Compact() {
    const auto ended = [this](Pair* pair) {
        if (pair->a)
            return false;
        m_free.push_back(pair);
        return true;
    };
    const auto middle = m_order.begin() + static_cast<std::ptrdiff_t>(m_sorted);
    const auto kept = std::remove_if(m_order.begin(), middle, ended);
    const auto fresh_end = std::remove_if(middle, m_order.end(), ended);
    const std::ptrdiff_t sorted = kept - m_order.begin();
    m_order.erase(std::move(middle, fresh_end, kept), m_order.end());
    const auto by_key = [](const Pair* x, const Pair* y) { return x->key < y->key; };
    const auto fresh = m_order.begin() + sorted;
    if (fresh != m_order.end()) {
        std::sort(fresh, m_order.end(), by_key);
        m_scratch.clear();
        std::merge(m_order.begin(), fresh, fresh, m_order.end(), std::back_inserter(m_scratch), by_key);
        m_order.swap(m_scratch);
    }
    m_sorted = m_order.size();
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

// The physics system removes destroyed colliders before each step, so every fixture of a contact
// belongs to a live collider here. Box2D calls this for every touching solid contact of the step:
// it marks the pair touching, and Track passes those contacts by.
void ContactTracker::PreSolve(b2Contact& contact) {
    ColliderProxy* x = ColliderProxy::Of(contact.GetFixtureA());
    ColliderProxy* y = ColliderProxy::Of(contact.GetFixtureB());
    Pair* pair = FindFor(contact, *x, *y);
    if (!pair)
        pair = &Create(*x, *y, contact, true);
    pair->tracked = pair->touching = true;
    if (!pair->response_enabled || KinematicTouch(contact))
        contact.SetEnabled(false);
}

void ContactTracker::Track(b2Contact& contact) {
    if (contact.IsTouching() && !contact.GetFixtureA()->IsSensor() && !contact.GetFixtureB()->IsSensor())
        return;
    ColliderProxy* x = ColliderProxy::Of(contact.GetFixtureA());
    ColliderProxy* y = ColliderProxy::Of(contact.GetFixtureB());
    Pair* pair = FindFor(contact, *x, *y);
    if (pair)
        pair->tracked = true;
    if ((pair && pair->touching) || !LayersMeet(*contact.GetFixtureA(), *contact.GetFixtureB()) ||
        !TouchingNow(contact))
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
    Compact();
    for (b2Contact* contact = m_world.GetContactList(); contact; contact = contact->GetNext())
        Track(*contact);
    QueueStepEvents();
    Deliver();
}

// Two passes over the pairs: exits (and the tests of pairs Box2D does not track), then enters,
// with the stays kept aside to follow them.
void ContactTracker::QueueStepEvents() {
    // Whether a pair turned from trigger to solid or back is asked only after a collider did.
    const bool flipped = ColliderProxy::TriggerFlips() != m_flips_seen;
    m_flips_seen = ColliderProxy::TriggerFlips();
    for (Pair* pair : m_order) {
        if (!pair->a)
            continue;
        // Pairs Box2D does not track (any more) are tested here, so they end only when they part.
        if (!pair->tracked)
            pair->touching = Overlapping(*pair->a, *pair->b);
        const bool trigger = flipped ? pair->a->IsTrigger() || pair->b->IsTrigger() : pair->trigger;
        if (pair->touching && trigger == pair->trigger)
            continue;
        if (pair->reported && pair->trigger)
            Queue(EventKind::Exit, *pair);
        End(*pair);
    }
    m_stays.clear();
    for (Pair* pair : m_order) {
        if (pair->a && !pair->reported)
            Queue(EventKind::Enter, *pair);
        else if (pair->a && pair->trigger)
            m_stays.push_back(pair);
        pair->touching = pair->tracked = false;
    }
    if (!m_stays.empty())
        m_queue.emplace_back().kind = EventKind::Stays;
}

void ContactTracker::PreparePairLists(size_t count) {
    while (m_lists_made < count)
        m_spare_lists.push_back(NewPairList());
}

std::vector<ContactLink> ContactTracker::PairList() {
    if (m_spare_lists.empty())
        return NewPairList();
    std::vector<ContactLink> list = std::move(m_spare_lists.back());
    m_spare_lists.pop_back();
    return list;
}

std::vector<ContactLink> ContactTracker::NewPairList() {
    // A resting or rolling body's pairs fit without growing as they come and go.
    constexpr size_t PAIRS_PER_LIST = 8;
    m_spare_lists.reserve(++m_lists_made);
    std::vector<ContactLink> list;
    list.reserve(PAIRS_PER_LIST);
    return list;
}

void ContactTracker::Leave(ColliderProxy& collider) {
    // Exits go out in pair order, as those of a step do.
    std::vector<Pair*> ending;
    ending.swap(m_ending);
    ending.clear();
    for (const ContactLink& link : collider.Pairs())
        ending.push_back(link.pair);
    std::sort(ending.begin(), ending.end(), [](const Pair* x, const Pair* y) { return x->key < y->key; });
    for (Pair* pair : ending) {
        if (pair->reported && pair->trigger)
            Queue(EventKind::Exit, *pair);
        End(*pair);
    }
    ending.swap(m_ending);
    m_spare_lists.push_back(std::move(collider.Pairs()));
}

void ContactTracker::Queue(EventKind kind, Pair& pair) {
    Event& event = m_queue.emplace_back();
    event.kind = kind;
    if (kind == EventKind::Exit) {
        event.a = &pair.a->collider();
        event.b = &pair.b->collider();
    } else {
        event.pair = &pair;
        event.serial = pair.serial;
    }
}

void ContactTracker::Deliver() {
    if (m_held || m_delivering)
        return;
    m_delivering = true;
    // Callbacks may queue more; the storage stays for the next step.
    while (m_next < m_queue.size()) {
        const Event event = std::move(m_queue[m_next++]);
        Dispatch(event);
    }
    m_queue.clear();
    m_next = 0;
    m_delivering = false;
}

void ContactTracker::Dispatch(const Event& event) {
    if (event.kind == EventKind::Exit) {
        Collider2D* a = event.a.Get();
        Collider2D* b = event.b.Get();
        if (a && b) {
            Send(*a, *b, event.kind, nullptr, true);
            Send(*b, *a, event.kind, nullptr, false);
        }
        return;
    }
    // An earlier callback may have ended a pair (which also frees its slot only at the next
    // step), or destroyed one side.
    if (event.kind == EventKind::Stays) {
        // Only a callback moves the audience clock on, so it is read again only after one may have run.
        uint64_t now = AudienceClock();
        for (Pair* pair : m_stays) {
            if (!pair->a || StaysUnheard(*pair, now))
                continue;
            Tell(EventKind::Stay, *pair);
            now = AudienceClock();
        }
    } else if (event.pair->serial == event.serial) {
        Tell(event.kind, *event.pair);
    }
}

void ContactTracker::Tell(EventKind kind, Pair& pair) {
    Collider2D& a = pair.a->collider();
    Collider2D& b = pair.b->collider();
    if (a.IsDestroyed() || b.IsDestroyed() || pair.reported != (kind == EventKind::Stay))
        return;
    pair.reported = true;
    if (pair.trigger) {
        Send(a, b, kind, nullptr, true);
        Send(b, a, kind, nullptr, false);
        return;
    }
    // Copied: a callback of the first side may end the pair before the second hears of it.
    const Pair seen = pair;
    Send(a, b, kind, &seen, true);
    Send(b, a, kind, &seen, false);
}

ContactTracker::Audience ContactTracker::AudienceOf(const Collider2D& collider) {
    const GameObject& own = collider.gameObject();
    const Rigidbody2D* body = collider.AttachedRigidbody();
    // The body's object hears about contacts of colliders on its children too.
    return {&own, body && &body->gameObject() != &own ? &body->gameObject() : nullptr};
}

bool ContactTracker::Unheard(const ColliderProxy& collider) {
    const Audience audience = AudienceOf(collider.collider());
    for (const GameObject* object : {audience.own, audience.body})
        for (size_t i = 0; object && i < object->ComponentCount(); ++i)
            if (!object->ComponentAt(i)->TriggerStayIsEmpty())
                return false;
    return true;
}

uint64_t ContactTracker::AudienceClock() {
    // Each count only grows, so their sum moves on with any of them; never 0, a pair's "no note".
    return 1 + GameObject::ComponentStamp() + GameObject::HierarchyStamp() +
           ColliderProxy::AttachmentChanges();
}

bool ContactTracker::StaysUnheard(Pair& pair, uint64_t now) {
    if (pair.unheard_at == now)
        return true;
    if (!Unheard(*pair.a) || !Unheard(*pair.b))
        return false;
    pair.unheard_at = now;
    return true;
}

void ContactTracker::Send(Collider2D& self, Collider2D& other, EventKind kind, const Pair* pair,
                          bool self_is_a) {
    const bool trigger = !pair || pair->trigger;
    Collision2D collision;
    if (kind == EventKind::Enter && !trigger) {
        collision.collider = &other;
        collision.own_collider = &self;
        collision.game_object = &other.gameObject();
        collision.rigidbody = other.AttachedRigidbody();
        collision.enabled = pair->response_enabled;
        collision.point = pair->point;
        collision.normal = self_is_a ? -pair->normal : pair->normal;
        collision.relative_velocity = self_is_a ? pair->relative_velocity : -pair->relative_velocity;
        collision.velocity = self_is_a ? pair->velocity_a : pair->velocity_b;
    }
    // The components present now hear it: callbacks may add more (they come last, and objects
    // lose none before the end of the frame), so the counts taken here keep to those.
    const Audience audience = AudienceOf(self);
    const size_t own_count = audience.own->ComponentCount();
    const size_t body_count = audience.body ? audience.body->ComponentCount() : 0;
    for (size_t i = 0; i < own_count + body_count; ++i) {
        Component* receiver =
            i < own_count ? audience.own->ComponentAt(i) : audience.body->ComponentAt(i - own_count);
        if (!receiver->IsActiveAndEnabled())
            continue;
        if (!trigger)
            receiver->OnCollisionEnter(collision);
        else if (kind == EventKind::Enter)
            receiver->OnTriggerEnter(other);
        else if (kind == EventKind::Stay)
            receiver->OnTriggerStay(other);
        else
            receiver->OnTriggerExit(other);
    }
}
