#pragma once
#include "Platform/Render/ShapeGraphic.h"
#include "Platform/Render/WorldDrawable.h"

// A shape drawn in the world, in world units through its object's transform. Layer drawings (a
// ball's body, then its eyes on children) by sorting order.
class SpriteRenderer : public ShapeGraphic, public WorldDrawable {
    DECLARE_COMPONENT(SpriteRenderer);

public:
    int m_sorting_order = 0; // lower draws further back

    int SortingOrder() const override { return m_sorting_order; }
    void Draw(DrawContext& context) const override { DrawShape(context); }
};
