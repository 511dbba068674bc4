/*
 * Keeps one process-wide list of modules, sorted again at every Add, which StartAll walks forwards
 * and StopAll backwards; an empty start or stop is skipped.
 */
#include "Platform/App/Module.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<Module>& All() {
    static std::vector<Module> modules;
    return modules;
}
} // namespace

bool Modules::Add(Module module) {
    All().push_back(std::move(module));
    // Stable, so modules of equal priority start in the order they were added.
    std::stable_sort(All().begin(), All().end(),
                     [](const Module& a, const Module& b) { return a.priority < b.priority; });
    return true;
}

void Modules::StartAll(World& world, const RunOptions& options) {
    for (const Module& m : All())
        if (m.start)
            m.start(world, options);
}

void Modules::StopAll(World& world) {
    for (auto it = All().rbegin(); it != All().rend(); ++it)
        if (it->stop)
            it->stop(world);
}
