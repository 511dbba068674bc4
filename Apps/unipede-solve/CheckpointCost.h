#pragma once
#include <optional>

#include "Platform/App/CommandLine.h"
#include "Platform/Core/Vector.h"

// What a death costs along a solution: at each frame of play, the time since the ball last stood
// where a reset would put it (the hand-over at the level's start, the end of a reset, or the
// respawn point moving on to a reached checkpoint), up to the statue.
class CheckpointCost {
public:
    struct Worst {
        long frame = 0;  // where a death costs the most
        long anchor = 0; // the frame the ball last stood at the respawn point
        float seconds = 0.0f;
        Vector2 ball;
    };

    // options.input is the solution; options.dt the frame's length.
    explicit CheckpointCost(RunOptions options) : m_options(std::move(options)) {}

    // The costliest frame, or nothing when the script's play never reaches the statue.
    std::optional<Worst> Measure(long last_frame) const;

private:
    RunOptions m_options;
};
