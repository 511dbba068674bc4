#pragma once
#include "Platform/Core/Color.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Vector.h"
#include "Platform/Physics/ColliderShape.h"

class Rigidbody2D;
class ColliderProxy;

// Base of the 2D colliders: a shape on its object, moved by the nearest Rigidbody2D up the
// hierarchy, or static and following its own transform when there is none. Disabling it (or its
// object) ends its overlaps with exit notifications. Values can be set while it is inactive.
class Collider2D : public Component {
    DECLARE_COMPONENT(Collider2D);

public:
    // Shape offset in the object's local space (scaled with the object).
    Vector2 Offset() const { return m_offset; }
    void SetOffset(Vector2 offset);
    // A trigger reports overlaps (enter, stay, exit) and has no physical response.
    bool IsTrigger() const { return m_is_trigger; }
    void SetIsTrigger(bool trigger);
    float Friction() const { return m_friction; }
    float Bounciness() const { return m_bounciness; }
    // A one-way collider lets bodies through that meet it from below its up direction; their
    // collision is still reported, with the response disabled.
    bool IsOneWay() const { return m_one_way; }
    // The one-way up direction in world space (the local up direction turned with the object).
    Vector2 OneWayUp() const;
    // The body this collider moves with, or nullptr when it is static.
    Rigidbody2D* AttachedRigidbody() const;

    // The shape in the object's local space, offset included.
    ColliderShape Shape() const;
    // The same into shape, reusing its storage.
    virtual void ShapeInto(ColliderShape& shape) const = 0;
    // The axis-aligned box round the shape in world space, through the object's transform as it is
    // now; readable while the object is inactive.
    Rect WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Concrete colliders call this when their geometry changes at run time.
    void ShapeChanged();

private:
    friend class ColliderProxy;
    friend class PhysicsSystem;

    Vector2 m_offset;
    bool m_is_trigger = false;
    float m_friction = 0.4f;
    float m_bounciness = 0.0f;
    bool m_one_way = false;
    Vector2 m_one_way_up{0.0f, 1.0f};
    ColliderProxy* m_proxy = nullptr; // owned by the physics system while enabled
};
