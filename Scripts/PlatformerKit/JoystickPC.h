#pragma once
#include "Scripts/PlatformerKit/Joystick.h"

// The keyboard's (and a game controller's) stick: the "Horizontal" and "Vertical" axes.
class JoystickPC : public Joystick {
    DECLARE_COMPONENT(JoystickPC);

public:
    float Horizontal() const override;
    float Vertical() const override;
    Vector2 Direction() const override;
};
