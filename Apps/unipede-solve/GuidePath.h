#pragma once
#include <vector>

#include "Platform/Core/Vector.h"

class World;

// The line a level is meant to be travelled along: the children of a "GuidePath" object in
// order, or else the player's start, the checkpoints from left to right and the statue.
class GuidePath {
public:
    static GuidePath Of(const World& world);
    explicit GuidePath(std::vector<Vector2> points) : m_points(std::move(points)) {}

    // How far along the path the point nearest to position lies.
    float ProgressAt(Vector2 position) const;
    float Length() const;
    const std::vector<Vector2>& Points() const { return m_points; }

private:
    std::vector<Vector2> m_points;
};
