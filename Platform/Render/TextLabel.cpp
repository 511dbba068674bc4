/*
 * Registers the screen label, which adds no fields to TextGraphic's.
 */
#include "Platform/Render/TextLabel.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(TextLabel) {
    r.Base<TextGraphic>();
}
