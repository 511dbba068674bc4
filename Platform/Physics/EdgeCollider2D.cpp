/*
 * Registers a chain collider's points and loop flag, and turns them into the plain shape that
 * FixtureBuilder makes fixtures from. The same ShapeCheck::Chain test guards the registered fields
 * and SetPoints.
 */
#include "Platform/Physics/EdgeCollider2D.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Physics/ShapeCheck.h"

REGISTER_COMPONENT(EdgeCollider2D) {
    r.Base<Collider2D>()
        .Field("m_points", &EdgeCollider2D::m_points)
        .Field("m_loop", &EdgeCollider2D::m_loop)
        .Validate([](const EdgeCollider2D& edge, ValidationErrors& errors) {
            if (std::string error = ShapeCheck::Chain(edge.m_points, edge.m_loop); !error.empty())
                errors.Add("m_points", error);
        });
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points, bool loop) {
    // Checked before either member is written, so a refused chain leaves the old points and loop
    // flag in force.
    if (std::string error = ShapeCheck::Chain(points, loop); !error.empty()) {
        Log::Warning("Physics: SetPoints on '" + gameObject().Path() + "' ignored: chain " + error);
        return;
    }
    m_points = std::move(points);
    m_loop = loop;
    ShapeChanged();
}

void EdgeCollider2D::ShapeInto(ColliderShape& shape) const {
    shape.kind = ColliderShape::Kind::Chain;
    shape.points.assign(m_points.begin(), m_points.end());
    // The offset goes into the copy only: with offset (1, 0) the default ends land at x 0.5 and
    // 1.5.
    for (Vector2& p : shape.points)
        p += Offset();
    shape.radius = 0.0f;
    shape.loop = m_loop;
}
