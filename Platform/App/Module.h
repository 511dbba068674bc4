#pragma once
#include <functional>
#include <string>

class World;
struct RunOptions;

// A platform layer that joins every world: physics adds its system, audio its mixer, services
// their start-up. Modules start in priority order when a world is set up and stop in reverse.
struct Module {
    std::string name;
    int priority = 0;
    std::function<void(World&, const RunOptions&)> start;
    std::function<void(World&)> stop;
};

namespace Modules {
// Registered from a static initializer beside the layer.
bool Add(Module module);
void StartAll(World& world, const RunOptions& options);
void StopAll(World& world);
} // namespace Modules
