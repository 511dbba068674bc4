/*
 * Registers the interface that LegCollisions looks up on a touched collider's object.
 */
#include "Scripts/Player/IFootSurface.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_INTERFACE(IFootSurface);
