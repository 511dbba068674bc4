#pragma once
#include "Platform/Render/DrawList.h"

// What a frame's draw list costs the GPU: the pixels it fills against the game's area, and its
// triangles and geometry calls. Texts are left out (a few small boxes a frame).
struct DrawStats {
    double overdraw = 0.0; // filled pixels (background included) per pixel of the game's area
    long triangles = 0;
    long geometry_calls = 0;

    static DrawStats Of(const DrawList& list);
};
