/*
 * Gives the outline of a shape as a ring of points, tests whether a point lies in it, and checks
 * that a polygon is convex. Outline builds curves from arcs whose segment count follows the radius
 * in output pixels, so the same shape yields more points when drawn larger. Contains works on the
 * exact curves and needs no ring or scale. Both use the same halved size and clamped corner
 * radius, which keeps the drawn shape and the hit area in step; a change to one needs the same
 * change in the other.
 */
#include "Platform/Render/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
// How far a straight piece may fall inside the true curve, in output pixels.
constexpr float CURVE_ERROR_PIXELS = 0.25f;
constexpr int MIN_SEGMENTS = 6;
constexpr int MAX_SEGMENTS = 128;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Pushes both ends, so 4 segments add 5 points. Unequal radii give part of an ellipse.
void AddArc(Vector2 center, Vector2 radii, float from_degrees, float to_degrees, int segments,
            std::vector<Vector2>& ring) {
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float angle = (from_degrees + (to_degrees - from_degrees) * t) * Mathf::DEG2RAD;
        ring.push_back({center.x + radii.x * std::cos(angle), center.y + radii.y * std::sin(angle)});
    }
}

// Takes the arc's share of a whole circle's count, rounded up: a quarter of 32 is 8, while a
// quarter of 6 is 1.5 and becomes 2.
int ArcSegments(float radius, float pixels_per_unit, float degrees) {
    const int full = ShapeGeometry::CircleSegments(radius * pixels_per_unit);
    return std::max(2, static_cast<int>(std::ceil(static_cast<float>(full) * degrees / 360.0f)));
}

// At most half the shorter side, so that arcs on neighbouring corners cannot overlap: size 4 by 2
// with radius 3 gives 1.
float CornerRadius(const ShapeParams& params) {
    return Mathf::Clamp(params.corner_radius, 0.0f, std::min(params.size.x, params.size.y) * 0.5f);
}

// Adds only the corners; each straight side is the step from one arc's last point to the next
// arc's first. With half size (3, 2) and radius 1 the arc centres lie at (±2, ±1).
void RoundedBox(Vector2 half, float r, float ppu, std::vector<Vector2>& ring) {
    const int segments = ArcSegments(r, ppu, 90.0f);
    const float x = half.x - r, y = half.y - r;
    AddArc({x, y}, {r, r}, 0.0f, 90.0f, segments, ring);
    AddArc({-x, y}, {r, r}, 90.0f, 180.0f, segments, ring);
    AddArc({-x, -y}, {r, r}, 180.0f, 270.0f, segments, ring);
    AddArc({x, -y}, {r, r}, 270.0f, 360.0f, segments, ring);
}

void Capsule(Vector2 half, float ppu, std::vector<Vector2>& ring) {
    // The radius is half the shorter side. When the sides are equal, both cap centres fall on the
    // origin and the caps form a circle.
    const bool wide = half.x >= half.y;
    const float r = wide ? half.y : half.x;
    const int segments = ArcSegments(r, ppu, 180.0f);
    if (wide) {
        AddArc({half.x - r, 0.0f}, {r, r}, -90.0f, 90.0f, segments, ring);
        AddArc({r - half.x, 0.0f}, {r, r}, 90.0f, 270.0f, segments, ring);
    } else {
        AddArc({0.0f, half.y - r}, {r, r}, 0.0f, 180.0f, segments, ring);
        AddArc({0.0f, r - half.y}, {r, r}, 180.0f, 360.0f, segments, ring);
    }
}

// Inside means on the same side of every edge, so either winding works. A point on an edge's line
// gives 0 and sets neither flag, which counts the border as inside.
bool InsideConvex(const std::vector<Vector2>& points, Vector2 p) {
    bool any_positive = false, any_negative = false;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        const float side = Cross(b - a, p - a);
        any_positive = any_positive || side > 0.0f;
        any_negative = any_negative || side < 0.0f;
    }
    return !(any_positive && any_negative);
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length = ab.SqrMagnitude();
    // A segment of no length, as in a capsule with equal sides, would divide by zero; t = 0
    // measures the distance to a instead.
    const float t = length > 0.0f ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / length) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}
} // namespace

int ShapeGeometry::CircleSegments(float radius_pixels) {
    // A chord of angle a falls r (1 - cos(a / 2)) ~ r a^2 / 8 inside the circle.
    const float around = Mathf::PI * std::sqrt(std::max(radius_pixels, 0.0f) / (2.0f * CURVE_ERROR_PIXELS));
    // Clamped before the conversion: an infinite size has no integer.
    if (!(around < static_cast<float>(MAX_SEGMENTS)))
        return MAX_SEGMENTS;
    // Radius 50 gives sqrt(50 / 0.5) = 10, times pi about 31.4, so 32 segments. Radius 1 gives
    // about 4.4, which rounds up to 5 and is raised to 6.
    return std::max(static_cast<int>(std::ceil(around)), MIN_SEGMENTS);
}

void ShapeGeometry::Outline(const ShapeParams& params, float pixels_per_unit, std::vector<Vector2>& ring) {
    ring.clear();
    const Vector2 half = params.size * 0.5f;
    switch (params.shape) {
    case Shape::Circle:
        // The longer half axis sets the count, so a stretched ellipse is cut finely enough along
        // its length.
        AddArc({}, half, 0.0f, 360.0f, CircleSegments(std::max(half.x, half.y) * pixels_per_unit), ring);
        ring.pop_back(); // the last point repeats the first
        break;
    case Shape::Box:
        ring.insert(ring.end(), {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}});
        break;
    case Shape::RoundedBox:
        // With radius 0 each arc would repeat its corner point several times; the plain box gives
        // four distinct points.
        if (CornerRadius(params) <= 0.0f)
            return Outline({Shape::Box, params.size, 0.0f, nullptr}, pixels_per_unit, ring);
        RoundedBox(half, CornerRadius(params), pixels_per_unit, ring);
        break;
    case Shape::Polygon:
        if (params.points)
            ring = *params.points;
        break;
    case Shape::Capsule:
        Capsule(half, pixels_per_unit, ring);
        break;
    }
}

bool ShapeGeometry::Contains(const ShapeParams& params, Vector2 p) {
    const Vector2 half = params.size * 0.5f;
    switch (params.shape) {
    case Shape::Circle:
        // The size test comes first because a zero half size would divide by zero.
        return half.x > 0.0f && half.y > 0.0f &&
               (p.x * p.x) / (half.x * half.x) + (p.y * p.y) / (half.y * half.y) <= 1.0f;
    case Shape::Box:
        return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y;
    case Shape::RoundedBox: {
        const float r = CornerRadius(params);
        // Folds p into one quadrant and measures it from the corner's arc centre. With half size
        // (3, 2) and radius 1, point (2.9, 1.9) gives q (0.9, 0.9), whose length 1.27 exceeds 1,
        // so it is outside; (2.9, 0) gives q (0.9, -1), hence 0.9, and is inside.
        const Vector2 q(std::fabs(p.x) - (half.x - r), std::fabs(p.y) - (half.y - r));
        const float outside = Vector2(std::max(q.x, 0.0f), std::max(q.y, 0.0f)).Magnitude();
        return outside + std::min(std::max(q.x, q.y), 0.0f) <= r;
    }
    case Shape::Polygon:
        return params.points && params.points->size() >= 3 && InsideConvex(*params.points, p);
    case Shape::Capsule: {
        const bool wide = half.x >= half.y;
        const float r = wide ? half.y : half.x;
        // The capsule is every point within r of the segment from -axis to axis.
        const Vector2 axis = wide ? Vector2(half.x - r, 0.0f) : Vector2(0.0f, half.y - r);
        return DistanceToSegment(p, -axis, axis) <= r;
    }
    }
    return false;
}

bool ShapeGeometry::IsConvex(const std::vector<Vector2>& points) {
    const size_t n = points.size();
    if (n < 3)
        return false;
    float turning = 0.0f, area = 0.0f;
    bool any_positive = false, any_negative = false;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
        const Vector2 edge = b - a, next = c - b;
        // Two equal neighbouring points give an edge without a direction, so no turn can be
        // measured there.
        if (edge.SqrMagnitude() <= 0.0f)
            return false;
        const float cross = Cross(edge, next);
        any_positive = any_positive || cross > 0.0f;
        any_negative = any_negative || cross < 0.0f;
        // Adds the signed turn at b. A square's four quarter turns sum to 2 pi in size, a
        // five-pointed star's turns to 4 pi.
        turning += std::atan2(cross, Vector2::Dot(edge, next));
        area += Cross(a, b);
    }
    // A star has every turn the same way too, but turns around more than once.
    const bool once_around = std::fabs(std::fabs(turning) - 2.0f * Mathf::PI) < 0.01f;
    // Points in line with their neighbours give a cross of 0 and are allowed. The area sum is
    // twice the signed area, and its size is compared so that both windings pass.
    return !(any_positive && any_negative) && once_around && std::fabs(area) > Mathf::EPSILON;
}
