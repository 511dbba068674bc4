/*
 * Turns a scene into a line of points and measures positions against it as a distance walked from
 * its first point. A "GuidePath" object decides the points alone, even with no children; the ball,
 * checkpoints and statues are the fallback. With fewer than two points, both progress and length
 * are 0.
 */
#include "GuidePath.h"

#include <algorithm>
#include <limits>

#include "Platform/Core/World.h"
#include "Scripts/Level/CheckPoint.h"
#include "Scripts/Level/LevelEnder.h"

GuidePath GuidePath::Of(const World& world) {
    std::vector<Vector2> points;
    if (const GameObject* path = world.FindByPath("GuidePath")) {
        for (size_t i = 0; i < path->ChildCount(); ++i)
            points.push_back(path->Child(i)->Position().XY());
        return GuidePath(points);
    }
    if (const GameObject* ball = world.FindByPath("Player/Ball"))
        points.push_back(ball->Position().XY());
    std::vector<CheckPoint*> checkpoints;
    world.FindObjectsByType(checkpoints, true);
    std::vector<Vector2> middle;
    for (const CheckPoint* checkpoint : checkpoints)
        middle.push_back(checkpoint->gameObject().Position().XY());
    // Sorted by x, since the order in which the world lists them need not follow the level.
    std::sort(middle.begin(), middle.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
    points.insert(points.end(), middle.begin(), middle.end());
    std::vector<LevelEnder*> statues;
    world.FindObjectsByType(statues, true);
    for (const LevelEnder* statue : statues)
        points.push_back(statue->gameObject().Position().XY());
    return GuidePath(points);
}

// For points (0,0), (10,0), (10,10) and position (12,4), the first segment is about 4.5 away and
// the second 2 away at t = 0.4, so the result is 10 + 4 = 14.
float GuidePath::ProgressAt(Vector2 position) const {
    float best_distance = std::numeric_limits<float>::max(), best = 0.0f, walked = 0.0f;
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        const Vector2 a = m_points[i], segment = m_points[i + 1] - a;
        const float length = segment.Magnitude();
        // Two equal points make a segment of length 0, which would divide by zero here.
        const float t = length > 0.0f
                            ? std::clamp(Vector2::Dot(position - a, segment) / (length * length), 0.0f, 1.0f)
                            : 0.0f;
        const float distance = Vector2::Distance(position, a + segment * t);
        if (distance < best_distance) {
            best_distance = distance;
            best = walked + t * length;
        }
        walked += length;
    }
    return best;
}

float GuidePath::Length() const {
    float length = 0.0f;
    for (size_t i = 0; i + 1 < m_points.size(); ++i)
        length += Vector2::Distance(m_points[i], m_points[i + 1]);
    return length;
}
