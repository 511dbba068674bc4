#include "Scripts/Level/LevelBound.h"

#include <algorithm>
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
        if (!ground) {
            ground = box;
            continue;
        }
        const float x = std::min(ground->x, box.x);
        const float y = std::min(ground->y, box.y);
        ground =
            Rect{x, y, std::max(ground->XMax(), box.XMax()) - x, std::max(ground->YMax(), box.YMax()) - y};
    }
    return ground;
}

bool IsOutside(const Rect& ground, Vector3 position) {
    return position.x < ground.x - MARGIN || position.x > ground.XMax() + MARGIN ||
           position.y < ground.y - MARGIN;
}

} // namespace LevelBound
