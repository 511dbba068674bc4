/*
 * Registers the abstract stick without fields, as a base for concrete sticks.
 */
#include "Scripts/PlatformerKit/Joystick.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(Joystick) {}
