/*
 * Shifts an object against the drag, measured in world space from its parent, and recentres it in
 * local space on release.
 */
#include "Scripts/Player/EyeBallMovement.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"

REGISTER_COMPONENT(EyeBallMovement) {
    r.Field("m_max_movement_distance", &EyeBallMovement::m_max_movement_distance);
}

void EyeBallMovement::UpdateRotation(Vector2 direction) {
    // A root object's parent is the world.
    const GameObject* parent = gameObject().Parent();
    const Vector3 centre = parent ? parent->Position() : Vector3();
    // At the default distance, a drag of (1, 0) under a parent at (5, 2) gives (4.8, 2).
    gameObject().SetPosition(Vector3(centre.x - direction.x * m_max_movement_distance,
                                     centre.y - direction.y * m_max_movement_distance, 0.0f));
}

void EyeBallMovement::OnTouchEnded(Vector2) {
    gameObject().SetLocalPosition(Vector3());
}
