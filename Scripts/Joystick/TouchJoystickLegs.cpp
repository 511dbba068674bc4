/*
 * Registers the level joystick on its base, adding no fields.
 */
#include "Scripts/Joystick/TouchJoystickLegs.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(TouchJoystickLegs) {
    r.Base<TouchMovableJoystick>();
}
