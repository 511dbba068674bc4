#pragma once
#include <string>
#include <vector>

#include "Kick.h"
#include "LevelTrial.h"

// How much slack a solution leaves a person: for each kick, seeded trials replay the solution up
// to it, move its release by up to ±3 frames and turn its aim by up to ±5°, and count those that
// still reach the kick's sub-goal: rest within two ball widths of where the kick left the ball,
// pass the next point of the guide path, or end the level, without dying more.
class Forgiveness {
public:
    static constexpr int TRIALS = 20;
    static constexpr long RELEASE_FRAMES = 3;
    static constexpr float AIM_DEGREES = 5.0f;

    struct KickShare {
        long release_frame;
        int reached; // of TRIALS
    };

    explicit Forgiveness(const LevelTrial& trial) : m_trial(trial) {}

    std::vector<KickShare> Measure(const std::vector<Kick>& kicks) const;
    // The level's figure: its worst kick's share.
    static float Figure(const std::vector<KickShare>& shares);

private:
    KickShare MeasureKick(const std::vector<Kick>& kicks, size_t index) const;

    const LevelTrial& m_trial;
};
