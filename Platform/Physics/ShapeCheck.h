#pragma once
#include <string>
#include <vector>

#include "Platform/Core/Vector.h"
#include "Platform/Physics/ColliderShape.h"

// Geometry rules that keep shapes solvable: checked on scene data at load and on every shape
// placed in the world (after scaling). Each check returns "" when fine, else what is wrong.
namespace ShapeCheck {
inline constexpr float MIN_EXTENT = 0.01f;         // smallest side, and closest two points
inline constexpr float MIN_RADIUS = 0.005f;        // smallest circle
inline constexpr float MAX_COORDINATE = 100000.0f; // farthest coordinate from the origin
inline constexpr int MAX_POLYGON_POINTS = 8;

std::string Extent(float value);
std::string Radius(float value);
std::string Point(Vector2 point);
std::string Polygon(const std::vector<Vector2>& points);
std::string Chain(const std::vector<Vector2>& points, bool loop);
std::string Shape(const ColliderShape& shape);
} // namespace ShapeCheck
