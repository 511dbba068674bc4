#pragma once
#include <functional>

class InputScript;
class World;
struct RunOptions;

// The game in a window: opens it (resizable, high-DPI aware, the screen letterboxed into it),
// reads the mouse, touch screen and keys in the frame's input step, draws each frame and sleeps to
// the target frame rate. Runs until the window closes, the game quits, or --frames frames. An
// input script plays beside the mouse and the touch screen.
class WindowedLoop {
public:
    // The process's exit code; 2, after one line on stderr, when no window can be opened.
    // after_frame(frame, last) runs after each frame.
    static int Run(World& world, const RunOptions& options, InputScript& script,
                   const std::function<void(long, bool)>& after_frame);
};
