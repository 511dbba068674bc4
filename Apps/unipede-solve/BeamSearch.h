#pragma once
#include <optional>
#include <vector>

#include "Kick.h"
#include "LevelTrial.h"

// Searches kick sequences from the level's start. A node is an input prefix, expanded by playing
// it again with each candidate kick (launch angles × release frames) added; children
// are scored by progress along the guide path, deaths penalized, and the best few are kept.
class BeamSearch {
public:
    struct Settings {
        int beam = 6;
        long budget = 20000; // trials, each a play of the level from its start
    };
    struct Solution {
        std::vector<Kick> kicks;
        TrialResult end;
        long trials = 0;
    };

    BeamSearch(const LevelTrial& trial, Settings settings, int screen_width, int screen_height)
        : m_trial(trial), m_settings(settings), m_width(screen_width), m_height(screen_height) {}

    // The kicks that reach the statue; empty when the budget ran out first.
    std::optional<Solution> Solve();
    long Trials() const { return m_trials; }
    float BestProgress() const { return m_best; }

private:
    struct Node {
        std::vector<Kick> kicks;
        TrialResult result;
        float score;
    };
    static float Score(const TrialResult& result);
    static std::vector<long> ReleaseFrames(const Node& node);
    std::vector<Node> Expand(const Node& node);

    const LevelTrial& m_trial;
    Settings m_settings;
    int m_width, m_height;
    long m_trials = 0;
    float m_best = 0.0f;
};
