#pragma once
#include <string>
#include <vector>

#include "Platform/App/InputScript.h"

// One kick as a finger plays it: a press, a drag and a release, in the input script's frames and
// screen pixels. The ball flies away from the drag.
struct Kick {
    InputScript::Event press;
    std::vector<InputScript::Event> drags; // moved and stationary lines
    InputScript::Event release;

    // A person holds a drag this many frames or more from its first move to the release; a drag
    // let go within two frames of its first move carries no direction.
    static constexpr long HOLD_FRAMES = 8;
    // A drag from the screen's centre, 100 pixels against the launch angle (degrees from the right,
    // counter-clockwise), pressed a frame before it moves, held HOLD_FRAMES and released at
    // release_frame.
    static Kick Aimed(long release_frame, float launch_degrees, int screen_width, int screen_height);

    long PressFrame() const { return press.frame; }
    long ReleaseFrame() const { return release.frame; }
    // Frames from the drag's first move (or the press, without one) to the release.
    long HeldFrames() const;
    // The same kick, the whole drag made frames later (or earlier) as a person's timing varies, and
    // turned by degrees about the press.
    Kick Perturbed(long frames, float degrees) const;
};

namespace Kicks {
std::string ToScript(const std::vector<Kick>& kicks, const std::string& header);
// The kicks of an input script: each touch from began to ended. Keys are left out.
std::vector<Kick> FromScript(const InputScript& script);
} // namespace Kicks
