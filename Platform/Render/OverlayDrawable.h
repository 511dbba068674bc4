#pragma once

struct DrawContext;

// A component of the screen-space overlay (images, text labels): drawn after the world, in tree
// order, when it lies under a Canvas. Its object's position is its pixel position.
class OverlayDrawable {
public:
    virtual ~OverlayDrawable() = default;
    // Adds the frame's drawing; context maps screen pixels to output pixels.
    virtual void Draw(DrawContext& context) const = 0;
};
