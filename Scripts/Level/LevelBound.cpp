/*
 * Merges the ground colliders' boxes into one, which the level manager stores at its start and
 * tests the ball against in its fixed step.
 */
#include "Scripts/Level/LevelBound.h"

#include <vector>

#include "Platform/Core/Layers.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/Collider2D.h"

namespace LevelBound {

std::optional<Rect> OfGround() {
    std::vector<Collider2D*> colliders;
    World::Current().FindObjectsByType(colliders, true);
    std::optional<Rect> ground;
    for (const Collider2D* collider : colliders) {
        if (collider->gameObject().Layer() != Layers::GROUND || collider->IsTrigger())
            continue;
        const Rect box = collider->WorldBounds();
        // The first box is taken as it is, with nothing yet to enclose.
        ground = ground ? ground->Enclosing(box) : box;
    }
    return ground;
}

bool IsOutside(const Rect& ground, Vector3 position) {
    // For ground from x = 0 to 50, -10 and 60 still count as inside; 60.1 is out.
    return position.x < ground.x - MARGIN || position.x > ground.XMax() + MARGIN ||
           position.y < ground.y - MARGIN;
}

} // namespace LevelBound
