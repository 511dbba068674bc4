/*
 * Registers the sprite's sorting order alongside the fields of its ShapeGraphic base.
 */
#include "Platform/Render/SpriteRenderer.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(SpriteRenderer) {
    r.Base<ShapeGraphic>().Field("m_sorting_order", &SpriteRenderer::m_sorting_order);
}
