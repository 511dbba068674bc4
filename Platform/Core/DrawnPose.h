#pragma once
#include "Platform/Core/DrawShift.h"

class GameObject;

// A component whose object is drawn elsewhere than its transform says: a body between its last two
// physics states at the frame's time, or what follows one. The object's subtree is drawn moved
// with it; the transform, the physics and every rule of the game keep the stepped pose.
class DrawnPose {
public:
    virtual ~DrawnPose() = default;
    // The drawn world position and z angle (degrees), given how the parent is drawn (inherited);
    // false leaves the object drawn as its parent's shift places it.
    virtual bool DrawnPoseOf(const DrawShift& inherited, Vector2& position, float& degrees) const = 0;

    // How object is drawn: the shift of the nearest of it and its ancestors that is drawn elsewhere.
    static DrawShift ShiftOf(const GameObject& object);
    // The shift of object given its parent's (the renderer walks down the tree with it).
    static DrawShift ShiftBelow(const GameObject& object, const DrawShift& inherited);
    // Where object's position is drawn.
    static Vector2 DrawnPosition(const GameObject& object);
};
