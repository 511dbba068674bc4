/*
 * Runs the modules' optional start hooks in list order and their stop hooks in reverse, so later
 * modules stop first.
 */
#include "Platform/Core/Module.h"

void Modules::StartAll(const ModuleList& modules, World& world, const ModuleSettings& settings) {
    for (const Module& m : modules)
        if (m.start)
            m.start(world, settings);
}

void Modules::StopAll(const ModuleList& modules, World& world) {
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        if (it->stop)
            it->stop(world);
}
