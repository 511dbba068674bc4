/*
 * Describes a box collider as a four-point polygon around its offset. The size passes the same
 * check when a component is validated and when SetSize changes it.
 */
#include "Platform/Physics/BoxCollider2D.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Physics/ShapeCheck.h"

namespace {
// An empty result means the size is usable; if both sides are bad, only the width is named.
std::string SizeError(Vector2 size) {
    if (std::string error = ShapeCheck::Extent(size.x); !error.empty())
        return "width " + error;
    if (std::string error = ShapeCheck::Extent(size.y); !error.empty())
        return "height " + error;
    return "";
}
} // namespace

REGISTER_COMPONENT(BoxCollider2D) {
    r.Base<Collider2D>()
        .Field("m_size", &BoxCollider2D::m_size)
        .Validate([](const BoxCollider2D& box, ValidationErrors& errors) {
            if (std::string error = SizeError(box.m_size); !error.empty())
                errors.Add("m_size", error);
        });
}

void BoxCollider2D::SetSize(Vector2 size) {
    if (std::string error = SizeError(size); !error.empty()) {
        // A refused size keeps the old box, and ShapeChanged is not called.
        Log::Warning("Physics: SetSize on '" + gameObject().Path() + "' ignored: " + error);
        return;
    }
    m_size = size;
    ShapeChanged();
}

void BoxCollider2D::ShapeInto(ColliderShape& shape) const {
    const Vector2 half = m_size * 0.5f;
    const Vector2 c = Offset();
    shape.kind = ColliderShape::Kind::Polygon;
    // The corners run counter-clockwise from the bottom left: size (2, 1) at offset (1, 0) gives
    // (0, -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
    shape.points.assign({{c.x - half.x, c.y - half.y},
                         {c.x + half.x, c.y - half.y},
                         {c.x + half.x, c.y + half.y},
                         {c.x - half.x, c.y + half.y}});
    shape.radius = 0.0f;
    shape.loop = false;
}
