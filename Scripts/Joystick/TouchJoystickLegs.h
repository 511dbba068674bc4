#pragma once
#include "Scripts/Joystick/TouchMovableJoystick.h"

// The joystick of the level scenes.
class TouchJoystickLegs : public TouchMovableJoystick {
    DECLARE_COMPONENT(TouchJoystickLegs);
};
