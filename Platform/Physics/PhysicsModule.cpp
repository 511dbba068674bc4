/*
 * Ties a world's physics system to the module's start and stop hooks.
 */
#include "Platform/Physics/PhysicsModule.h"

#include "Platform/Physics/PhysicsSystem.h"

Module PhysicsModule() {
    return {
        "physics",
        [](World& world, const ModuleSettings&) { PhysicsSystem::Start(world); },
        [](World& world) { PhysicsSystem::Stop(world); },
    };
}
