/*
 * Registers the world label: TextGraphic's fields plus its sorting order.
 */
#include "Platform/Render/WorldTextLabel.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(WorldTextLabel) {
    r.Base<TextGraphic>().Field("m_sorting_order", &WorldTextLabel::m_sorting_order);
}
