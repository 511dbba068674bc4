/*
 * Registers the component without fields and defines its defaulted destructor.
 */
#include "Scripts/PlatformerKit/PlayerInputPlatformer.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(PlayerInputPlatformer) {}

PlayerInputPlatformer::~PlayerInputPlatformer() = default;
