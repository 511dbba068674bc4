#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Module.h"
#include "Platform/Core/ProgramIdentity.h"
#include "Platform/Services/SystemLanguage.h"

// The options of a program on the platform.
struct RunOptions {
    ProgramIdentity program; // the program's own, not an option of its command line
    std::string scene = "0"; // an index of the scene list, or a scene file
    bool headless = false;
    int frames = -1;         // -1: windowed until closed; headless default 600
    float dt = 1.0f / 60.0f; // headless frame delta
    std::string input;
    std::string record; // in a window: the input script to write the session's touches and keys to
    std::string dump;
    std::vector<long> dump_frames;
    int screen_width = 1280;
    int screen_height = 720;
    std::string data_dir;
    std::optional<uint64_t> seed;
    std::string screenshot;
    std::string content_dir;
    std::string ad_failure;             // injected advertising failure: "init", "load" or "show"
    std::optional<SystemLanguage> lang; // the device language to report in place of the system's
    // The label of the frame time and physics time, from the start.
    bool show_stats = false;
    bool timings = false; // log when the window's first frame is presented
    // Play the levels' replays one after another (in a window where there is a display).
    bool demo = false;
    std::string map; // a PNG of the whole level, with the --input replay's ball path
    // Scripted runs: while an advert covers the screen, tap its close button.
    bool close_adverts = false;
    // Headless: print the run's hash, folded from every frame's as the replays' golden hashes.
    bool hash = false;
    bool help = false;
};

namespace CommandLine {
// Fills options; on a bad argument returns false with the reason in error.
[[nodiscard]] bool Parse(int argc, const char* const* argv, RunOptions& options, std::string& error);
// The --help text of the program.
std::string Help(const ProgramIdentity& program);
// What the platform's modules are told of these options.
ModuleSettings ModuleSettingsOf(const RunOptions& options);
} // namespace CommandLine
