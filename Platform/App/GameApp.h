#pragma once
#include <functional>
#include <string>

#include "Platform/App/CommandLine.h"

class InputScript;
class World;

// The program: sets up a world with every module, the content and the first scene, then runs
// frames headless (fixed delta, input script, dumps) or in a window.
class GameApp {
public:
    // Runs frames in a window until it closes; returns the exit code. The script's events play
    // beside the window's. after_frame(frame, last) runs after each frame; last is true for the
    // final one. Provided by the window layer.
    using WindowedLoop = std::function<int(World& world, const RunOptions& options, InputScript& script,
                                           const std::function<void(long, bool)>& after_frame)>;
    // Renders the world's current frame off-screen into a PNG file.
    using ScreenshotWriter =
        std::function<bool(World& world, const RunOptions& options, const std::string& path)>;

    // Before anything starts in a windowed run: false (after one line on stderr) when no window
    // can be opened. Provided by the window layer.
    using DisplayCheck = std::function<bool()>;

    static void SetWindowedLoop(WindowedLoop loop);
    static void SetDisplayCheck(DisplayCheck check);
    static void SetScreenshotWriter(ScreenshotWriter writer);
    static std::string DefaultContentDir();

    // Parses the arguments and runs; the process's exit code.
    static int Main(int argc, const char* const* argv);
    static int Run(const RunOptions& options);
};
