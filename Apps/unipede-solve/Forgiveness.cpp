/*
 * Scores a kick by replaying the solution up to it, first as written to find its goal, then with
 * seeded changes to that last kick. Reached compares a changed run with the goal run, and the
 * level's figure is the lowest score.
 */
#include "Forgiveness.h"

#include <algorithm>
#include <random>

namespace {
constexpr float BALL_WIDTH = 1.0f;
constexpr float NEAR_REST = 2.0f * BALL_WIDTH;
constexpr unsigned SEED = 20261224;

// The guide path's progress of the first of its points beyond progress.
float NextWaypoint(const TrialResult& result, float progress) {
    // With points 0, 10 and 25 along the path, a progress of 10 gives 25, as the test is strict;
    // past the last point the whole length comes back.
    const std::vector<Vector2>& points = result.guide;
    float walked = 0.0f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        walked += Vector2::Distance(points[i], points[i + 1]);
        if (walked > progress)
            return walked;
    }
    return walked;
}

// The order of the tests matters: ending the level counts before deaths are compared, and a goal
// that ended the level accepts nothing less.
bool Reached(const TrialResult& goal, const TrialResult& tried, float next_waypoint) {
    if (goal.ended)
        return tried.ended;
    if (tried.ended)
        return true;
    if (tried.deaths > goal.deaths)
        return false;
    return Vector2::Distance(tried.ball, goal.ball) <= NEAR_REST || tried.progress >= next_waypoint;
}
} // namespace

Forgiveness::KickShare Forgiveness::MeasureKick(const std::vector<Kick>& kicks, size_t index) const {
    std::vector<Kick> played(kicks.begin(), kicks.begin() + static_cast<long>(index) + 1);
    const TrialResult goal = m_trial.Run(played);
    // Taken before the kick, so that the waypoint is the one this kick sets out for.
    const float before =
        index == 0 ? 0.0f : m_trial.Run({kicks.begin(), kicks.begin() + static_cast<long>(index)}).progress;
    const float next_waypoint = NextWaypoint(goal, before);
    // Seeding by index gives a kick the same trials however many kicks surround it.
    std::mt19937 random(SEED + static_cast<unsigned>(index));
    std::uniform_int_distribution<long> release(-RELEASE_FRAMES, RELEASE_FRAMES);
    std::uniform_real_distribution<float> aim(-AIM_DEGREES, AIM_DEGREES);
    KickShare share{kicks[index].ReleaseFrame(), 0};
    for (int trial = 0; trial < TRIALS; ++trial) {
        // Varied from the solution's own kick, so the offsets do not add up from trial to trial.
        played.back() = kicks[index].Perturbed(release(random), aim(random));
        if (Reached(goal, m_trial.Run(played), next_waypoint))
            ++share.reached;
    }
    return share;
}

std::vector<Forgiveness::KickShare> Forgiveness::Measure(const std::vector<Kick>& kicks) const {
    std::vector<KickShare> shares;
    for (size_t i = 0; i < kicks.size(); ++i)
        shares.push_back(MeasureKick(kicks, i));
    return shares;
}

float Forgiveness::Figure(const std::vector<KickShare>& shares) {
    int worst = TRIALS;
    for (const KickShare& share : shares)
        worst = std::min(worst, share.reached);
    return static_cast<float>(worst) / TRIALS;
}
