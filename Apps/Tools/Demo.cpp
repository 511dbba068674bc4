/*
 * Plays recorded level solutions, a new session for each, and notes the frame at which the active
 * scene index changes. Main picks between a window and headless play, Run collects the replays
 * that exist and plays them in level order, and PlayLevel serves both ways of playing: it hands
 * the world to the window function or steps the session itself. A frame of -1 means no next scene
 * was seen, and Run turns that into its exit code.
 */
#include "Apps/Tools/Demo.h"

#include <cstdio>
#include <filesystem>

#include "Apps/Tools/GameModules.h"
#include "Platform/App/GameSession.h"
#include "Platform/App/WindowedLoop.h"

namespace {
constexpr int LAST_LEVEL = 99;

char Digit(int n) {
    return static_cast<char>('0' + n);
}

// Plays options.input from the start of options.scene; the frame the next scene loaded, or -1.
long PlayLevel(RunOptions o, const Demo::Window& window, long longest) {
    o.headless = !window;
    o.close_adverts = true;
    GameSession session(o, GameModules());
    if (!session.Start())
        return -1;
    World& world = session.world();
    const int level = world.ActiveSceneIndex();
    long left_at = -1;
    // Only the first change is kept, as left_at then blocks the test. The quit request is what
    // ends play either way: the headless loop tests it, and the window runs until the world quits.
    const auto watch = [&](long frame) {
        if (left_at < 0 && world.ActiveSceneIndex() != level) {
            left_at = frame;
            world.Quit(0);
        }
    };
    if (window) {
        window(world, o, session.script(), [&](long frame, bool) { watch(frame); });
        return left_at;
    }
    // The frame limit holds for this loop alone; windowed play has none.
    for (long frame = 0; frame < longest && !world.QuitRequested(); ++frame) {
        session.Step();
        watch(frame);
    }
    return left_at;
}
} // namespace

std::vector<Demo::Level> Demo::Levels(const std::string& content_dir) {
    std::vector<Level> levels;
    for (int n = 1; n <= LAST_LEVEL; ++n) {
        // Level 7 splits into 0 and 7 and gives level07.txt; a LAST_LEVEL above 99 would push the
        // first value past the single digit that Digit can write.
        const std::string name = std::string("level") + Digit(n / 10) + Digit(n % 10) + ".txt";
        const std::filesystem::path replay = std::filesystem::path(content_dir) / "replays" / name;
        if (std::filesystem::exists(replay))
            levels.push_back({n, replay.string()});
    }
    return levels;
}

long Demo::PlayHeadless(const RunOptions& options, long frames) {
    return PlayLevel(options, {}, frames);
}

int Demo::Run(const RunOptions& options, const Window& window) {
    const std::vector<Level> levels = Levels(options.content_dir);
    if (levels.empty()) {
        std::fprintf(stderr, "unipede: no level has a solution under %s/replays\n",
                     options.content_dir.c_str());
        return 2;
    }
    int failed = 0;
    for (const Level& level : levels) {
        RunOptions o = options;
        o.scene = std::to_string(level.scene);
        o.input = level.replay;
        const long frame = PlayLevel(o, window, LONGEST_LEVEL_FRAMES);
        if (frame >= 0) {
            std::printf("demo: level %d reached the next scene at frame %ld\n", level.scene, frame);
        } else {
            std::printf("demo: level %d did not reach the next scene\n", level.scene);
            ++failed;
        }
        std::fflush(stdout);
        // Headless play goes on to the remaining levels after a failure.
        if (window && frame < 0)
            break; // the window was closed
    }
    return failed == 0 ? 0 : 1;
}

int Demo::Main(const RunOptions& options) {
    const bool window = !options.headless && WindowedLoop::DisplayAvailable(options.program);
    if (!options.headless && !window)
        std::fprintf(stderr, "unipede: playing the demo headless instead\n");
    return Run(options, window ? Window(&WindowedLoop::Run) : Window());
}
