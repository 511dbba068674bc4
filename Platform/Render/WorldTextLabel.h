#pragma once
#include "Platform/Render/TextGraphic.h"
#include "Platform/Render/WorldDrawable.h"

// A text in the world: at its object's position, m_font_size in world units, drawn with the
// sprites by sorting order.
class WorldTextLabel : public TextGraphic, public WorldDrawable {
    DECLARE_COMPONENT(WorldTextLabel);

public:
    WorldTextLabel() { m_font_size = 0.5f; }

    int m_sorting_order = 0; // lower draws further back

    int SortingOrder() const override { return m_sorting_order; }
    void Draw(DrawContext& context) const override { DrawText(context); }
};
