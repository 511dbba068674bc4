#pragma once
#include <string>
#include <vector>

#include "Kick.h"
#include "Platform/App/CommandLine.h"
#include "Platform/Core/Vector.h"

// Where a run of kicks leaves the ball once it rests after the last one.
struct TrialResult {
    bool started = false; // the scene loaded
    long rest_frame = 0;  // the frame the ball came to rest (or the wait gave up)
    Vector2 ball;
    int deaths = 0;
    std::vector<long> death_frames;
    bool ended = false;         // the statue took the ball
    std::vector<Vector2> path;  // the ball, every few frames
    std::vector<Vector2> guide; // the level's guide path (see GuidePath)
    float progress = 0.0f;      // along the guide path
    float guide_length = 0.0f;
};

// Plays kicks from the level's start in this process, then waits for the ball to rest.
class LevelTrial {
public:
    explicit LevelTrial(RunOptions options) : m_options(std::move(options)) {}

    TrialResult Run(const std::vector<Kick>& kicks) const;
    // Plays kicks, then frames more past the last release whether the ball rests or not.
    TrialResult RunFor(const std::vector<Kick>& kicks, long frames) const;
    const RunOptions& options() const { return m_options; }

private:
    TrialResult Play(const std::vector<Kick>& kicks, long frames, bool until_rest) const;

    RunOptions m_options;
};
