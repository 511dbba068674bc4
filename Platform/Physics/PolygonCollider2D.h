#pragma once
#include <vector>

#include "Platform/Physics/Collider2D.h"

// A convex polygon of 3 to 8 points in the object's local space (plus the offset), in either
// winding.
class PolygonCollider2D : public Collider2D {
    DECLARE_COMPONENT(PolygonCollider2D);

public:
    const std::vector<Vector2>& Points() const { return m_points; }
    // Points that ShapeCheck::Polygon refuses are not taken (a warning says why).
    void SetPoints(std::vector<Vector2> points);
    void ShapeInto(ColliderShape& shape) const override;

private:
    std::vector<Vector2> m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};
