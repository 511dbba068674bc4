#pragma once
#include <vector>

#include "Platform/Physics/Collider2D.h"

// A chain of segments through m_points (plus the offset), solid from both sides and smooth at its
// joints, so long ground does not snag; with m_loop the last point joins the first.
class EdgeCollider2D : public Collider2D {
    DECLARE_COMPONENT(EdgeCollider2D);

public:
    const std::vector<Vector2>& Points() const { return m_points; }
    bool Loop() const { return m_loop; }
    // Points that ShapeCheck::Chain refuses are not taken (a warning says why).
    void SetPoints(std::vector<Vector2> points, bool loop = false);
    void ShapeInto(ColliderShape& shape) const override;

private:
    std::vector<Vector2> m_points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool m_loop = false;
};
