#pragma once
#include <vector>

#include "Platform/Core/Vector.h"
#include "Platform/Render/Shape.h"

// What a shape is made of: its size, corner radius and points, in local units.
struct ShapeParams {
    Shape shape = Shape::Box;
    Vector2 size{1, 1};
    float corner_radius = 0.0f;
    const std::vector<Vector2>* points = nullptr; // the polygon's points
};

// Outlines and hit tests of the shapes, in local units centred on the origin.
namespace ShapeGeometry {
// Straight pieces for a whole circle of radius_pixels on the output: enough that none falls more
// than a quarter of a pixel inside the curve.
int CircleSegments(float radius_pixels);
// The outline as a ring of points, counter-clockwise for the curved shapes; curves are cut
// according to pixels_per_unit (output pixels per local unit).
void Outline(const ShapeParams& params, float pixels_per_unit, std::vector<Vector2>& ring);
bool Contains(const ShapeParams& params, Vector2 local);
// At least three points forming a simple convex polygon with an area.
bool IsConvex(const std::vector<Vector2>& points);
} // namespace ShapeGeometry
