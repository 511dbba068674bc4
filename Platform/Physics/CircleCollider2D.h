#pragma once
#include "Platform/Physics/Collider2D.h"

// A circle of m_radius around the offset; it scales with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
    DECLARE_COMPONENT(CircleCollider2D);

public:
    float Radius() const { return m_radius; }
    // At least ShapeCheck::MIN_RADIUS; other values are refused with a warning.
    void SetRadius(float radius);
    void ShapeInto(ColliderShape& shape) const override;

private:
    float m_radius = 0.5f;
};
