#pragma once
#include "Platform/Core/Layers.h"
#include "Platform/Core/Vector.h"
#include "Platform/Physics/RaycastHit2D.h"

class Collider2D;

// Queries and settings of the current world's physics. Queries see solid colliders only
// (triggers are skipped) and the scene as it is now: objects moved since the last step are
// placed first. Without a physics system they find nothing.
class Physics2D {
public:
    static constexpr float DEFAULT_RAYCAST_DISTANCE = 1000.0f;

    // The closest solid collider on a layer in mask that the ray from origin along direction
    // meets within distance. A collider that contains the origin is not hit.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = DEFAULT_RAYCAST_DISTANCE,
                                LayerMask mask = LayerMask{});
    // The first solid collider (in creation order) on a layer in mask that overlaps the circle.
    static Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask mask = LayerMask{});

    // World gravity in units per second squared; (0, -9.81) by default.
    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);
};
