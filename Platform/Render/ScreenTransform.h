#pragma once
#include "Platform/Core/Vector.h"

// Maps a drawing space (world units through a camera, or overlay pixels) to output pixels (origin
// top-left): an axis-aligned scale and offset, the y scale negative since y points up in both spaces.
struct ScreenTransform {
    float scale_x = 1.0f;
    float scale_y = -1.0f;
    float offset_x = 0.0f;
    float offset_y = 0.0f;

    constexpr Vector2 Apply(Vector2 p) const { return {p.x * scale_x + offset_x, p.y * scale_y + offset_y}; }
    // Output pixels per unit of the drawing space.
    constexpr float PixelsPerUnit() const { return scale_x; }
};
