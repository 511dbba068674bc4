/*
 * Holds a collider's polygon points and writes them out as a physics shape. ShapeCheck::Polygon
 * judges both the registered scene field and the argument of SetPoints, which keeps the old points
 * when the new ones fail.
 */
#include "Platform/Physics/PolygonCollider2D.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Physics/ShapeCheck.h"

REGISTER_COMPONENT(PolygonCollider2D) {
    r.Base<Collider2D>()
        .Field("m_points", &PolygonCollider2D::m_points)
        .Validate([](const PolygonCollider2D& polygon, ValidationErrors& errors) {
            if (std::string error = ShapeCheck::Polygon(polygon.m_points); !error.empty())
                errors.Add("m_points", error);
        });
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    if (std::string error = ShapeCheck::Polygon(points); !error.empty()) {
        Log::Warning("Physics: SetPoints on '" + gameObject().Path() + "' ignored: polygon " + error);
        return;
    }
    m_points = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::ShapeInto(ColliderShape& shape) const {
    shape.kind = ColliderShape::Kind::Polygon;
    // Copied before the offset is added, so m_points stays unshifted: with offset (1, 0) the
    // default corner (-0.5, -0.5) goes out as (0.5, -0.5).
    shape.points.assign(m_points.begin(), m_points.end());
    for (Vector2& p : shape.points)
        p += Offset();
    shape.radius = 0.0f;
    shape.loop = false;
}
