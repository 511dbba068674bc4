#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/Vector.h"
#include "Platform/Core/WorldSystem.h"
#include "Platform/Physics/ProxyList.h"

class b2World;
class BodyProxy;
class Collider2D;
class ColliderProxy;
class ContactTracker;
class Rigidbody2D;
class World;

// The physics of one world: a Box2D world fed from the scene graph. Each step: removed objects
// leave (with their exits), bodies and colliders are placed from their transforms, Box2D steps,
// moving bodies write their pose back, and contacts are delivered.
class PhysicsSystem : public WorldSystem {
public:
    // Creates world's physics and adds it to the world's frame; Stop removes and deletes it.
    static void Start(World& world);
    static void Stop(World& world);
    // The physics of World::Current(), or nullptr.
    static PhysicsSystem* Current();

    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void PhysicsStep(float dt) override;

    // Rigidbody2D and colliders join while enabled on an active object.
    void AddBody(Rigidbody2D& rigidbody);
    void RemoveBody(Rigidbody2D& rigidbody);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // Places bodies and shapes as the scene graph says now (queries call it); not during a step.
    void SyncNow();

    b2World& B2World() { return *m_world; }
    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    // Room for every body and collider of the world's objects, active or not, so that objects
    // switching on later allocate nothing.
    void Prepare(const World& world);

private:
    // Removes the bodies and colliders of destroyed objects; true if there were any.
    bool RemoveDestroyed();
    void Sync();
    void WriteBack(float dt);

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<ContactTracker> m_contacts;
    ProxyList<BodyProxy> m_bodies;
    ProxyList<ColliderProxy> m_colliders;
    uint64_t m_attachment_epoch = 1; // moves on whenever a body joins or leaves
    uint64_t m_destroys_seen = 0;    // the world's DestroyCount at the last look for destroyed ones
    Subscription m_scene_loaded;
};
