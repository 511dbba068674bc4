#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/ProgramIdentity.h"

class World;

// What a run tells the platform's modules: where the content lies, how the game shows and where
// it saves. The program fills it from its own options.
struct ModuleSettings {
    std::string content_dir;
    bool headless = false;  // no window, audio device or browser
    bool offscreen = false; // draws into an off-screen surface of the screen's size (a screenshot)
    int screen_width = 1280;
    int screen_height = 720;
    std::string data_dir;   // the saved data's folder; empty: the user's, or in memory headless
    std::string ad_failure; // injected advertising failure: "init", "load" or "show"
    std::string language;   // the device language's English name to report; empty: the system's
    bool show_stats = false;
    ProgramIdentity program; // names the user's data folder
};

// A platform layer that joins a world: physics adds its system, audio its mixer, services their
// start-up. The program lists the modules it runs on; they start in that order and stop in reverse.
struct Module {
    std::string name;
    std::function<void(World&, const ModuleSettings&)> start;
    std::function<void(World&)> stop;
};
using ModuleList = std::vector<Module>;

namespace Modules {
void StartAll(const ModuleList& modules, World& world, const ModuleSettings& settings);
void StopAll(const ModuleList& modules, World& world);
} // namespace Modules
