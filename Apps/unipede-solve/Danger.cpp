/*
 * Rates how risky a solution's kicks are by replaying the level with one kick turned through a fan
 * of angles and counting the angles that lead to a death. Measure does this for each kick in turn,
 * and Figure pools the counts into one share.
 */
#include "Danger.h"

#include <algorithm>
#include <cmath>

Danger::KickShare Danger::MeasureKick(const std::vector<Kick>& kicks, size_t index) const {
    const RunOptions& run = m_trial.options();
    const long release = kicks[index].ReleaseFrame();
    const long within = std::lround(WITHIN_SECONDS / run.dt);
    // Earlier kicks stay as they were to bring the ball to the same state; later ones are dropped,
    // and the last entry is overwritten for each angle.
    std::vector<Kick> played(kicks.begin(), kicks.begin() + static_cast<long>(index) + 1);
    KickShare share{release, 0};
    for (int i = 0; i < ANGLES; ++i) {
        played.back() =
            Kick::Aimed(release, ANGLE_STEP * static_cast<float>(i), run.screen_width, run.screen_height);
        const std::vector<long> deaths = m_trial.RunFor(played, within).death_frames;
        // Deaths up to the release are not this kick's doing. An angle counts once, however many
        // deaths follow.
        if (std::any_of(deaths.begin(), deaths.end(), [&](long frame) { return frame > release; }))
            ++share.deadly;
    }
    return share;
}

std::vector<Danger::KickShare> Danger::Measure(const std::vector<Kick>& kicks) const {
    std::vector<KickShare> shares;
    for (size_t i = 0; i < kicks.size(); ++i)
        shares.push_back(MeasureKick(kicks, i));
    return shares;
}

float Danger::Figure(const std::vector<KickShare>& shares) {
    int deadly = 0;
    for (const KickShare& share : shares)
        deadly += share.deadly;
    // An empty list would divide by zero, so it gives 0.
    return shares.empty() ? 0.0f : static_cast<float>(deadly) / static_cast<float>(ANGLES * shares.size());
}
