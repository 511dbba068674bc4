/*
 * Decides whether a shape's geometry can be used by the physics and words the reason if not. Shape
 * picks the check for the kind of collider, and the larger checks are built from the small ones.
 * They run from simple to dependent: count, then finite coordinates, then distances, area and
 * convexity, so the later arithmetic does not meet NaN. Messages are sentence fragments, to which
 * callers add the subject.
 */
#include "Platform/Physics/ShapeCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// The area of the smallest square allowed: 0.01 * 0.01 = 0.0001.
constexpr float MIN_AREA = ShapeCheck::MIN_EXTENT * ShapeCheck::MIN_EXTENT;
// Tolerance of the convexity test, relative to the polygon's size.
constexpr float CONVEXITY_SLACK = 1e-6f;

std::string Number(float value) {
    char text[32];
    // The %g format drops trailing zeros, so limits read as 0.01 and 100000; its longest output
    // fits the buffer easily.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

float Cross(Vector2 a, Vector2 b) {
    // Positive when b points counter-clockwise from a, negative when clockwise.
    return a.x * b.y - a.y * b.x;
}

float SignedArea(const std::vector<Vector2>& points) {
    float twice = 0.0f;
    // The shoelace formula, with the modulo joining the last point to the first. The unit square,
    // counter-clockwise from (0, 0), sums 0 + 1 + 1 + 0 = 2 and gives an area of 1; clockwise it
    // gives -1.
    for (size_t i = 0; i < points.size(); ++i)
        twice += Cross(points[i], points[(i + 1) % points.size()]);
    return 0.5f * twice;
}

std::string Points(const std::vector<Vector2>& points) {
    for (size_t i = 0; i < points.size(); ++i)
        if (std::string error = ShapeCheck::Point(points[i]); !error.empty())
            return "point " + std::to_string(i) + " " + error;
    return "";
}

std::string TooClose(size_t i, size_t j) {
    return "points " + std::to_string(i) + " and " + std::to_string(j) + " are closer than " +
           Number(ShapeCheck::MIN_EXTENT);
}

// Every point lies on the inner side of every edge (or on it): convex and not self-crossing.
bool Convex(const std::vector<Vector2>& points, float orientation) {
    float extent = 0.0f;
    for (Vector2 p : points)
        extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // A cross product grows with the square of the size, and so does its rounding error. An extent
    // of 100 allows 0.01; extents up to 1 keep the base slack.
    const float slack = CONVEXITY_SLACK * std::max(1.0f, extent * extent);
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 from = points[i];
        const Vector2 edge = points[(i + 1) % points.size()] - from;
        // The orientation flips the sign for clockwise polygons, so one comparison serves both
        // windings. Points on the edge's line pass.
        for (Vector2 p : points)
            if (orientation * Cross(edge, p - from) < -slack)
                return false;
    }
    return true;
}
} // namespace

namespace ShapeCheck {

std::string Extent(float value) {
    // NaN makes the comparisons below false and would be accepted, so this test comes first.
    if (!std::isfinite(value))
        return "must be a finite number";
    if (value <= 0.0f)
        return "must be positive (is " + Number(value) + ")";
    if (value < MIN_EXTENT)
        return "must be at least " + Number(MIN_EXTENT) + " (is " + Number(value) + ")";
    if (value > MAX_COORDINATE)
        return "must be at most " + Number(MAX_COORDINATE) + " (is " + Number(value) + ")";
    return "";
}

std::string Radius(float value) {
    if (!std::isfinite(value))
        return "must be a finite number";
    if (value <= 0.0f)
        return "must be positive (is " + Number(value) + ")";
    // Half of MIN_EXTENT, so the smallest circle is as wide as the smallest side: 2 * 0.005 =
    // 0.01.
    if (value < MIN_RADIUS)
        return "must be at least " + Number(MIN_RADIUS) + " (is " + Number(value) + ")";
    if (value > MAX_COORDINATE)
        return "must be at most " + Number(MAX_COORDINATE) + " (is " + Number(value) + ")";
    return "";
}

std::string Point(Vector2 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return "is not a finite number";
    // Each axis is tested by itself, so (100000, 100000) passes although it lies farther away than
    // the limit.
    if (std::fabs(point.x) > MAX_COORDINATE || std::fabs(point.y) > MAX_COORDINATE)
        return "is farther than " + Number(MAX_COORDINATE) + " from the origin";
    return "";
}

std::string Polygon(const std::vector<Vector2>& points) {
    const size_t count = points.size();
    if (count < 3 || count > static_cast<size_t>(MAX_POLYGON_POINTS))
        return "needs 3 to " + std::to_string(MAX_POLYGON_POINTS) + " points (has " + std::to_string(count) +
               ")";
    if (std::string error = Points(points); !error.empty())
        return error;
    // Compares all pairs, since points that are not neighbours can coincide too. With at most 8
    // points that is 28 pairs.
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            if (Vector2::Distance(points[i], points[j]) < MIN_EXTENT)
                return TooClose(i, j);
    // Computed before the convexity test, which needs its sign as the winding. Very thin polygons
    // fail here as well, not only exact lines.
    const float area = SignedArea(points);
    if (std::fabs(area) < MIN_AREA)
        return "has no area (its points lie on a line)";
    if (!Convex(points, area > 0.0f ? 1.0f : -1.0f))
        return "is not convex";
    return "";
}

std::string Chain(const std::vector<Vector2>& points, bool loop) {
    const size_t minimum = loop ? 3 : 2;
    if (points.size() < minimum)
        return "needs at least " + std::to_string(minimum) + " points (has " + std::to_string(points.size()) +
               ")";
    if (std::string error = Points(points); !error.empty())
        return error;
    // A loop has one more segment, from the last point to the first: 4 points make 3 segments open
    // and 4 closed. The count check above keeps the subtraction from wrapping around.
    const size_t segments = loop ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        const size_t j = (i + 1) % points.size();
        // Only neighbours are compared, so a chain may come back to an earlier point.
        if (Vector2::Distance(points[i], points[j]) < MIN_EXTENT)
            return TooClose(i, j);
    }
    return "";
}

std::string Shape(const ColliderShape& shape) {
    switch (shape.kind) {
    case ColliderShape::Kind::Circle:
        // Guards the access to points[0] below.
        if (shape.points.empty())
            return "has no centre";
        if (std::string error = Point(shape.points[0]); !error.empty())
            return "centre " + error;
        if (std::string error = Radius(shape.radius); !error.empty())
            return "radius " + error;
        return "";
    case ColliderShape::Kind::Polygon:
        return Polygon(shape.points);
    case ColliderShape::Kind::Chain:
        return Chain(shape.points, shape.loop);
    }
    return "";
}
} // namespace ShapeCheck
