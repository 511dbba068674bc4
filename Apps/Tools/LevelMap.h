#pragma once
#include <vector>

#include "Platform/App/CommandLine.h"
#include "Platform/Core/Vector.h"

// --map FILE: a whole level drawn off-screen into one PNG, at its start (ground, obstacles and
// their paths, checkpoints, the statue), with the ball's path under the --input replay over it.
class LevelMap {
public:
    static constexpr float PIXELS_PER_UNIT = 24.0f;
    static constexpr float MARGIN = 1.5f; // world units around the ground

    // The process's exit code: 0 when the PNG is written.
    static int Write(const RunOptions& options);
    // Where the ball (the object tagged "Player") went under the replay, until the scene changed.
    static std::vector<Vector2> BallPath(const RunOptions& options);
};
