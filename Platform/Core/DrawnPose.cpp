/*
 * Recurses up to the root and builds the shift on the way back down, so a component is told how
 * its parent is drawn before it answers.
 */
#include "Platform/Core/DrawnPose.h"

#include "Platform/Core/GameObject.h"

DrawShift DrawnPose::ShiftOf(const GameObject& object) {
    const DrawShift inherited = object.Parent() ? ShiftOf(*object.Parent()) : DrawShift();
    return ShiftBelow(object, inherited);
}

DrawShift DrawnPose::ShiftBelow(const GameObject& object, const DrawShift& inherited) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* c = object.ComponentAt(i);
        const auto* pose = dynamic_cast<const DrawnPose*>(c);
        Vector2 position;
        float degrees = 0.0f;
        if (!pose || c->IsDestroyed() || !c->IsEnabled() || !pose->DrawnPoseOf(inherited, position, degrees))
            continue;
        // The answer is a world pose, so this shift replaces the inherited one instead of adding
        // to it, and later components aren't asked.
        return DrawShift::Between(object.Position().XY(), object.GetRotation().ZAngle(), position, degrees);
    }
    return inherited;
}

Vector2 DrawnPose::DrawnPosition(const GameObject& object) {
    return ShiftOf(object).Apply(object.Position().XY());
}
