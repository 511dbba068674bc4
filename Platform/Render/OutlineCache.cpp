/*
 * Keeps the last outline made together with the inputs it came from, and recomputes it when one of
 * them differs.
 */
#include "Platform/Render/OutlineCache.h"

bool OutlineCache::Matches(const ShapeParams& params, float pixels_per_unit) const {
    const bool same_points = params.shape != Shape::Polygon || (params.points && *params.points == m_points);
    return m_valid && params.shape == m_params.shape && params.size == m_params.size &&
           params.corner_radius == m_params.corner_radius && pixels_per_unit == m_pixels_per_unit &&
           same_points;
}

const std::vector<Vector2>& OutlineCache::Get(const ShapeParams& params, float pixels_per_unit) {
    if (Matches(params, pixels_per_unit))
        return m_ring;
    ShapeGeometry::Outline(params, pixels_per_unit, m_ring);
    m_params = params;
    // The caller's points may change or go before the next call, so Matches compares against the
    // copy in m_points and no pointer is kept.
    m_params.points = nullptr;
    if (params.shape == Shape::Polygon && params.points)
        m_points = *params.points;
    m_pixels_per_unit = pixels_per_unit;
    m_valid = true;
    return m_ring;
}
