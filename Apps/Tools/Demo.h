#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/App/CommandLine.h"
#include "Platform/App/InputScript.h"

class World;

// --demo: the levels' solutions, Content/replays/levelNN.txt, played one after another from level
// NN's scene, each until the next scene loads; adverts are closed by a tap on their close button.
class Demo {
public:
    struct Level {
        int scene;
        std::string replay;
    };
    // Ten minutes of play at 60 frames a second: a solution that has not left its level by then
    // never will.
    static constexpr long LONGEST_LEVEL_FRAMES = 36000;
    // Runs a world in a window until it quits; after_frame runs after each frame.
    using Window = std::function<int(World&, const RunOptions&, InputScript& script,
                                     const std::function<void(long, bool)>& after_frame)>;

    // The levels that have a solution, in order.
    static std::vector<Level> Levels(const std::string& content_dir);
    // Plays options.input headless from the start of options.scene, closing adverts, for at most
    // frames: the frame its next scene loaded, or -1.
    static long PlayHeadless(const RunOptions& options, long frames);
    // Headless where window is empty, with a line of progress a level. 0 when every level reached
    // its next scene.
    static int Run(const RunOptions& options, const Window& window);
    // --demo: in a window where one opens, else headless after saying why.
    static int Main(const RunOptions& options);
};
