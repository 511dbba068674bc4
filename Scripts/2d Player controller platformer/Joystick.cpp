/*
 * Registers the abstract stick type, with no fields or operations.
 */
#include "Scripts/2d Player controller platformer/Joystick.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(Joystick) {}
