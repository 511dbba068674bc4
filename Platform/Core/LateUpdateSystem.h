#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "Platform/Core/Assert.h"
#include "Platform/Core/World.h"
#include "Platform/Core/WorldSystem.h"

// Calls LateTick(dt) of every live component of type T in one world (animators, IK chains,
// particle systems), in the order they were enabled. Components join in OnEnable and leave in
// OnDisable; a module's start attaches one system per world and its stop detaches it. At each
// scene load the system makes room for every T of the world, active or not, so that switching
// one on later allocates nothing.
template <typename T>
class LateUpdateSystem final : public WorldSystem {
public:
    // Creates world's system, run at priority among the world's systems.
    static void Attach(World& world, int priority) {
        UNIPEDE_ASSERT(std::none_of(Systems().begin(), Systems().end(),
                                    [&](const auto& system) { return &system->m_world == &world; }));
        auto system = std::unique_ptr<LateUpdateSystem>(new LateUpdateSystem(world, priority));
        world.AddSystem(system.get());
        Systems().push_back(std::move(system));
    }
    // Removes and deletes world's system.
    static void Detach(World& world) {
        auto& systems = Systems();
        for (auto it = systems.begin(); it != systems.end(); ++it)
            if (&(*it)->m_world == &world) {
                world.RemoveSystem(it->get());
                systems.erase(it);
                return;
            }
    }
    // Adds component to the current world's system; a world without one never ticks it.
    static void Join(T* component) {
        if (LateUpdateSystem* system = Current())
            system->m_members.push_back(component);
    }
    static void Leave(T* component) {
        if (LateUpdateSystem* system = Current())
            std::replace(system->m_members.begin(), system->m_members.end(), component,
                         static_cast<T*>(nullptr));
    }

    int Priority() const override { return m_priority; }
    void LateUpdate(float dt) override {
        // Index loop: a tick may enable (append) or disable (blank) members.
        for (size_t i = 0; i < m_members.size(); ++i) {
            T* member = m_members[i];
            if (!member || !member->IsActiveAndEnabled())
                continue;
            // Objects switched on by an earlier member's animation event start before this one ticks.
            m_world.RunPendingStarts();
            member->LateTick(dt);
        }
        std::erase(m_members, static_cast<T*>(nullptr));
    }

private:
    LateUpdateSystem(World& world, int priority)
        : m_world(world), m_priority(priority),
          m_scene_loaded(world.sceneLoaded.Add([this](int) { PrepareAll(); })) {}

    void PrepareAll() {
        std::vector<T*> all;
        m_world.FindObjectsByType(all, true);
        m_members.reserve(m_members.size() + all.size());
    }

    static std::vector<std::unique_ptr<LateUpdateSystem>>& Systems() {
        static std::vector<std::unique_ptr<LateUpdateSystem>> systems;
        return systems;
    }
    static LateUpdateSystem* Current() {
        if (!World::Exists())
            return nullptr;
        for (const auto& system : Systems())
            if (&system->m_world == &World::Current())
                return system.get();
        return nullptr;
    }

    World& m_world;
    int m_priority;
    std::vector<T*> m_members;
    Subscription m_scene_loaded;
};
