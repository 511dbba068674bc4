#pragma once
#include <cmath>

#include "Platform/Core/Mathf.h"
#include "Platform/Core/Vector.h"

// A rigid move in the plane from where an object is to where it is drawn: turn by degrees about
// pivot, then carry pivot to target. Everything under the object is drawn moved the same way.
struct DrawShift {
    Vector2 pivot;
    Vector2 target;
    float degrees = 0.0f;

    // From an object's pose (world position and z angle) to its drawn pose.
    static DrawShift Between(Vector2 position, float angle, Vector2 drawn_position, float drawn_angle) {
        return {position, drawn_position, drawn_angle - angle};
    }
    bool operator==(const DrawShift&) const = default;
    Vector2 Apply(Vector2 p) const {
        const Vector2 d = p - pivot;
        if (degrees == 0.0f)
            return target + d;
        const float c = std::cos(degrees * Mathf::DEG2RAD), s = std::sin(degrees * Mathf::DEG2RAD);
        return target + Vector2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
};
