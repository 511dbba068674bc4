#pragma once
#include "Platform/Physics/Collider2D.h"

// A rectangle of m_size (world units before the object's scale), centred on the offset.
class BoxCollider2D : public Collider2D {
    DECLARE_COMPONENT(BoxCollider2D);

public:
    Vector2 Size() const { return m_size; }
    // Both sides at least ShapeCheck::MIN_EXTENT; other sizes are refused with a warning.
    void SetSize(Vector2 size);
    void ShapeInto(ColliderShape& shape) const override;

private:
    Vector2 m_size{1.0f, 1.0f};
};
