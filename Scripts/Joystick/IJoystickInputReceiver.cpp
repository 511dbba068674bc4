/*
 * Registers the interface that TouchMovableJoystick looks up on its listener objects.
 */
#include "Scripts/Joystick/IJoystickInputReceiver.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_INTERFACE(IJoystickInputReceiver);
