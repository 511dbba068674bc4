/*
 * Keeps one Box2D world for each started World, in a static list that owns the systems and that
 * Current searches. Components join and leave through the Add and Remove calls, which keep the
 * body list, the collider list and the contact tracker consistent with each other. PhysicsStep
 * drives the rest: clear out destroyed objects, place what remains, step Box2D, write poses back,
 * then report contacts.
 */
#include "Platform/Physics/PhysicsSystem.h"

#include <algorithm>
#include <box2d/box2d.h>

#include "Platform/Core/World.h"
#include "Platform/Physics/BodyProxy.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/ColliderProxy.h"
#include "Platform/Physics/ContactTracker.h"
#include "Platform/Physics/Rigidbody2D.h"

namespace {
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
const b2Vec2 DEFAULT_GRAVITY{0.0f, -9.81f};

struct Installed {
    World* world;
    std::unique_ptr<PhysicsSystem> system;
};
std::vector<Installed>& Systems() {
    static std::vector<Installed> systems;
    return systems;
}

} // namespace

void PhysicsSystem::Start(World& world) {
    auto system = std::make_unique<PhysicsSystem>();
    world.AddSystem(system.get());
    // The raw pointer stays good when the unique_ptr moves into the list below, as the system
    // itself does not move.
    system->m_scene_loaded =
        world.sceneLoaded.Add([&world, raw = system.get()](int) { raw->Prepare(world); });
    Systems().push_back({&world, std::move(system)});
}

void PhysicsSystem::Stop(World& world) {
    auto& systems = Systems();
    auto it = std::find_if(systems.begin(), systems.end(),
                           [&world](const Installed& i) { return i.world == &world; });
    if (it == systems.end())
        return;
    // The world holds a plain pointer to the system, so it must let go before erase deletes it.
    world.RemoveSystem(it->system.get());
    systems.erase(it);
}

PhysicsSystem* PhysicsSystem::Current() {
    if (!World::Exists())
        return nullptr;
    const World* world = &World::Current();
    for (const Installed& i : Systems())
        if (i.world == world)
            return i.system.get();
    return nullptr;
}

PhysicsSystem::PhysicsSystem() : m_world(std::make_unique<b2World>(DEFAULT_GRAVITY)) {
    // Nothing sleeps: teleports, removed ground and type changes would not wake a sleeper, and a
    // sleeping body's contacts are not updated.
    m_world->SetAllowSleeping(false);
    m_contacts = std::make_unique<ContactTracker>(*m_world);
}

PhysicsSystem::~PhysicsSystem() {
    // The tracker goes first because its pairs point at collider proxies, and the b2World last
    // because it owns the memory of their bodies and fixtures.
    m_contacts.reset();
    m_colliders.Clear();
    m_bodies.Clear();
    m_world.reset();
}

void PhysicsSystem::PhysicsStep(float dt) {
    // Until no destroyed collider is left: an exit's callback may destroy more. The step and the
    // contact bookkeeping after it then meet live colliders only.
    for (bool removed = true; removed;) {
        // While held, exits only queue up, so no callback runs halfway through the sweep. Deliver
        // then sends them, and whatever they destroy is found by the next round; the loop ends
        // with a sweep that removes nothing.
        m_contacts->SetHeld(true);
        removed = RemoveDestroyed();
        m_contacts->SetHeld(false);
        m_contacts->Deliver();
    }
    Sync();
    for (const auto& body : m_bodies) {
        body->BeginStep();
        body->ApplyRollingResistance(dt);
    }
    m_world->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    // Before AfterStep, so that contact callbacks read the poses of this step from the transforms.
    WriteBack(dt);
    m_contacts->AfterStep();
}

void PhysicsSystem::AddBody(Rigidbody2D& rigidbody) {
    if (rigidbody.m_proxy)
        return;
    m_bodies.Add(*m_world, rigidbody);
    ++m_attachment_epoch;
}

void PhysicsSystem::RemoveBody(Rigidbody2D& rigidbody) {
    const auto body = m_bodies.Take(rigidbody.m_proxy);
    if (!body)
        return;
    // Colliders must let go of the body before it is deleted at the end of this function, or they
    // would keep a dangling pointer. At may give null for a hole.
    for (size_t i = 0; i < m_colliders.Size(); ++i)
        if (ColliderProxy* collider = m_colliders.At(i); collider && collider->Attached() == body.get())
            collider->Detach();
    ++m_attachment_epoch;
}

void PhysicsSystem::AddCollider(Collider2D& collider) {
    if (!collider.m_proxy)
        m_colliders.Add(*m_world, collider, m_attachment_epoch, m_contacts->PairList());
}

void PhysicsSystem::RemoveCollider(Collider2D& collider) {
    auto proxy = m_colliders.Take(collider.m_proxy);
    if (!proxy)
        return;
    // Leave works on the live proxy, so it comes before the reset.
    m_contacts->Leave(*proxy);
    proxy.reset();
    // The exits go out once this collider is fully gone, so their callbacks see a settled world.
    m_contacts->Deliver();
}

bool PhysicsSystem::RemoveDestroyed() {
    // Nothing to look for while no object was destroyed since the last look.
    const uint64_t destroyed = World::Current().DestroyCount();
    if (destroyed == m_destroys_seen)
        return false;
    // Stored before the sweep, so a later destroy, such as one made by an exit's callback, makes
    // the counts differ again and the next call looks.
    m_destroys_seen = destroyed;
    bool removed = false;
    // A removal's exits may switch colliders on or off: the lists may grow and gain holes meanwhile.
    for (size_t i = 0; i < m_colliders.Size(); ++i) {
        ColliderProxy* proxy = m_colliders.At(i);
        if (proxy && proxy->collider().IsDestroyed()) {
            RemoveCollider(proxy->collider());
            removed = true;
        }
    }
    for (size_t i = 0; i < m_bodies.Size(); ++i) {
        BodyProxy* proxy = m_bodies.At(i);
        if (proxy && proxy->rigidbody().IsDestroyed()) {
            RemoveBody(proxy->rigidbody());
            removed = true;
        }
    }
    return removed;
}

void PhysicsSystem::SyncNow() {
    // Box2D is locked during its step and cannot take body or fixture changes then.
    if (!m_world->IsLocked())
        Sync();
}

void PhysicsSystem::Sync() {
    // Compact closes the holes, so the loops need no null checks. Bodies are placed before
    // colliders because shapes are built in their body's frame, and mass comes last because it
    // depends on the finished shapes.
    m_bodies.Compact();
    m_colliders.Compact();
    for (const auto& body : m_bodies)
        body->SyncPose();
    for (const auto& collider : m_colliders)
        collider->Sync(m_attachment_epoch);
    for (const auto& body : m_bodies)
        body->RefreshMassIfDirty();
}

void PhysicsSystem::WriteBack(float dt) {
    for (const auto& body : m_bodies)
        body->WriteBack(dt);
}

void PhysicsSystem::Prepare(const World& world) {
    std::vector<Rigidbody2D*> bodies;
    world.FindObjectsByType(bodies, true);
    std::vector<Collider2D*> colliders;
    world.FindObjectsByType(colliders, true);
    m_bodies.Prepare(bodies.size());
    m_colliders.Prepare(colliders.size());
    m_contacts->PreparePairLists(colliders.size());
}

Vector2 PhysicsSystem::Gravity() const {
    const b2Vec2 g = m_world->GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vector2 gravity) {
    m_world->SetGravity({gravity.x, gravity.y});
}
