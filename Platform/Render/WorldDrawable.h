#pragma once

struct DrawContext;

// A component drawn in the world through the main camera (sprites, lines, world texts): by
// sorting order, then in tree order.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    // Lower draws first (further back).
    virtual int SortingOrder() const = 0;
    // Adds the frame's drawing; context maps world units to output pixels.
    virtual void Draw(DrawContext& context) const = 0;
};
