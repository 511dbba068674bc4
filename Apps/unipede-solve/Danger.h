#pragma once
#include <vector>

#include "Kick.h"
#include "LevelTrial.h"

// How dangerous the level is where its solution kicks: for each kick, the solution is replayed up
// to it and the kick made instead at each of 13 launch angles (0° to 180° by 15°, a 100-pixel drag
// held Kick::HOLD_FRAMES, released when the solution's is); an angle is deadly when the ball dies
// within 15 seconds of the release.
class Danger {
public:
    static constexpr int ANGLES = 13;
    static constexpr float ANGLE_STEP = 15.0f;
    static constexpr float WITHIN_SECONDS = 15.0f;

    struct KickShare {
        long release_frame;
        int deadly; // of ANGLES
    };

    explicit Danger(const LevelTrial& trial) : m_trial(trial) {}

    std::vector<KickShare> Measure(const std::vector<Kick>& kicks) const;
    // The level's figure: the share of deadly angles over all its kicks.
    static float Figure(const std::vector<KickShare>& shares);

private:
    KickShare MeasureKick(const std::vector<Kick>& kicks, size_t index) const;

    const LevelTrial& m_trial;
};
