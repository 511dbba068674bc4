#pragma once
#include <vector>

#include "Platform/Render/ShapeGeometry.h"

// A shape's outline in local units, kept while its shape, size, corners, points and the fineness
// of its curves stay the same: a drawing that does not change is cut into pieces once, not each
// frame.
class OutlineCache {
public:
    // The ring of ShapeGeometry::Outline(params, pixels_per_unit); valid until the next call.
    const std::vector<Vector2>& Get(const ShapeParams& params, float pixels_per_unit);

private:
    bool Matches(const ShapeParams& params, float pixels_per_unit) const;

    bool m_valid = false;
    ShapeParams m_params;
    std::vector<Vector2> m_points; // the polygon's points the ring was made from
    float m_pixels_per_unit = 0.0f;
    std::vector<Vector2> m_ring;
};
