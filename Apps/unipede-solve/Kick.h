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

    // A drag from the screen's centre, 100 pixels against the launch angle (degrees from the right,
    // counter-clockwise), held for HOLD_FRAMES.
    static constexpr long HOLD_FRAMES = 5;
    static Kick Aimed(long frame, float launch_degrees, int screen_width, int screen_height);

    long ReleaseFrame() const { return release.frame; }
    // The same kick released frames later (or earlier, never before its last drag), the drag turned
    // by degrees about the press.
    Kick Perturbed(long frames, float degrees) const;
};

namespace Kicks {
std::string ToScript(const std::vector<Kick>& kicks, const std::string& header);
// The kicks of an input script: each touch from began to ended. Keys are left out.
std::vector<Kick> FromScript(const InputScript& script);
} // namespace Kicks
