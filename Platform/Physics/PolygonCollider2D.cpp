/*
 * Registers the polygon's points for scene data and hands them to the physics as a shape. Loading
 * and SetPoints use the same geometry check.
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
    // Checked before anything is stored, so a refusal leaves the old polygon in use.
    if (std::string error = ShapeCheck::Polygon(points); !error.empty()) {
        Log::Warning("Physics: SetPoints on '" + gameObject().Path() + "' ignored: polygon " + error);
        return;
    }
    m_points = std::move(points);
    ShapeChanged();
}

ColliderShape PolygonCollider2D::Shape() const {
    ColliderShape shape{ColliderShape::Kind::Polygon, m_points, 0.0f, false};
    // Shifts the copy, so repeated calls do not add up: (0.5, 0.5) with offset (1, 0) gives (1.5,
    // 0.5) each time.
    for (Vector2& p : shape.points)
        p += Offset();
    return shape;
}
