#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Vector.h"

// A stick the player deflects, by touch or by keys.
class Joystick : public Component {
    DECLARE_COMPONENT(Joystick);

public:
    // Horizontal deflection, -1..1.
    virtual float Horizontal() const = 0;
    // Vertical deflection, -1..1.
    virtual float Vertical() const = 0;
    // Direction of deflection, unit length or zero.
    virtual Vector2 Direction() const = 0;
};
