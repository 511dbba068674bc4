#include "BeamSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "ProgressBar.h"

namespace {
// Launch angles, degrees from the right: hops, leaps and straight up, either way.
constexpr float ANGLES[] = {20, 35, 45, 55, 65, 75, 82, 90, 98, 105, 115, 135, 160};
// When to release: while the ball still rolls from the last kick (frames after its release), so
// that it hops before a wall; or once it rests (frames after the rest), at once or letting a
// moving hazard go by.
constexpr long WHILE_ROLLING[] = {45, 75};
constexpr long AFTER_REST[] = {1, 40};
constexpr float DEATH_PENALTY = 8.0f;
// Later rests weigh a little less, so that of two equal paths the quicker wins.
constexpr float PER_FRAME = 0.0005f;
// Two rests in the same cell of this size are the same state.
constexpr float CELL = 0.25f;

std::pair<long, long> Cell(Vector2 position) {
    return {std::lround(position.x / CELL), std::lround(position.y / CELL)};
}
} // namespace

float BeamSearch::Score(const TrialResult& result) {
    return result.progress - DEATH_PENALTY * static_cast<float>(result.deaths) -
           PER_FRAME * static_cast<float>(result.rest_frame);
}

std::vector<long> BeamSearch::ReleaseFrames(const Node& node) {
    std::vector<long> frames;
    const long last = node.kicks.empty() ? node.result.rest_frame : node.kicks.back().ReleaseFrame();
    for (const long wait : WHILE_ROLLING)
        if (last + wait < node.result.rest_frame)
            frames.push_back(last + wait);
    for (const long wait : AFTER_REST)
        frames.push_back(node.result.rest_frame + wait);
    return frames;
}

std::vector<BeamSearch::Node> BeamSearch::Expand(const Node& node) {
    std::vector<Node> children;
    for (const long frame : ReleaseFrames(node))
        for (const float angle : ANGLES) {
            if (m_trials >= m_settings.budget)
                return children;
            Node child{node.kicks, {}, 0.0f};
            child.kicks.push_back(Kick::Aimed(frame, angle, m_width, m_height));
            child.result = m_trial.Run(child.kicks);
            ++m_trials;
            child.score = Score(child.result);
            m_best = std::max(m_best, child.result.progress);
            children.push_back(std::move(child));
            if (children.back().result.ended)
                return children;
        }
    return children;
}

std::optional<BeamSearch::Solution> BeamSearch::Solve() {
    ProgressBar bar;
    Node root{{}, m_trial.Run({}), 0.0f};
    if (!root.result.started)
        return std::nullopt;
    std::vector<Node> beam{root};
    std::set<std::pair<long, long>> seen{Cell(root.result.ball)};
    char note[96];
    while (!beam.empty() && m_trials < m_settings.budget) {
        std::vector<Node> children;
        for (const Node& node : beam) {
            for (Node& child : Expand(node)) {
                if (child.result.ended)
                    return Solution{child.kicks, child.result, m_trials};
                children.push_back(std::move(child));
            }
            std::snprintf(note, sizeof note, "trials, %.1f of %.1f along the level", m_best,
                          root.result.guide_length);
            bar.Show(m_trials, m_settings.budget, note);
        }
        std::stable_sort(children.begin(), children.end(),
                         [](const Node& a, const Node& b) { return a.score > b.score; });
        beam.clear();
        for (Node& child : children) {
            if (static_cast<int>(beam.size()) >= m_settings.beam)
                break;
            if (seen.insert(Cell(child.result.ball)).second)
                beam.push_back(std::move(child));
        }
    }
    return std::nullopt;
}
