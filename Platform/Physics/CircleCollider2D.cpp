/*
 * Holds a circle's radius to ShapeCheck::Radius both in field validation and in the setter, and
 * hands the circle on as one centre point plus an unscaled radius.
 */
#include "Platform/Physics/CircleCollider2D.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Physics/ShapeCheck.h"

REGISTER_COMPONENT(CircleCollider2D) {
    r.Base<Collider2D>()
        .Field("m_radius", &CircleCollider2D::m_radius)
        .Validate([](const CircleCollider2D& circle, ValidationErrors& errors) {
            if (std::string error = ShapeCheck::Radius(circle.m_radius); !error.empty())
                errors.Add("m_radius", error);
        });
}

void CircleCollider2D::SetRadius(float radius) {
    if (std::string error = ShapeCheck::Radius(radius); !error.empty()) {
        Log::Warning("Physics: SetRadius on '" + gameObject().Path() + "' ignored: " + error);
        return;
    }
    m_radius = radius;
    ShapeChanged();
}

// Every field is written, since the caller may pass a shape that still holds another collider's
// points.
void CircleCollider2D::ShapeInto(ColliderShape& shape) const {
    shape.kind = ColliderShape::Kind::Circle;
    shape.points.assign(1, Offset());
    shape.radius = m_radius;
    shape.loop = false;
}
