#pragma once
#include <vector>

#include "Platform/Core/Vector.h"

// A collider's geometry, free of any physics library: a circle, a convex polygon or a chain of
// segments, in some frame (object-local for colliders, body-local once placed).
struct ColliderShape {
    enum class Kind { Circle, Polygon, Chain };

    Kind kind = Kind::Polygon;
    // Polygon corners or chain points; for a circle, one point: its centre.
    std::vector<Vector2> points;
    float radius = 0.0f;
    bool loop = false; // a closed chain
};
