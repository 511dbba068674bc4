#pragma once
#include <string>

#include "Platform/Core/Color.h"
#include "Platform/Render/RgbaImage.h"

class World;

// Frames drawn in-process into an off-screen surface, and pixel checks on them.
namespace Pixels {
// The world's current frame drawn at width × height output pixels (the game's screen letterboxed in).
RgbaImage Render(World& world, int width = 1280, int height = 720);
// The content's font folder.
std::string FontDir();
// The colour of a scene-data hex colour, for comparisons ("#ff8800").
Color Hex(const char* text);
// Whether the pixel at (x, y) (rows from the top) is within tolerance of colour on every channel.
bool Near(const RgbaImage& image, int x, int y, Color colour, int tolerance = 3);
// "(r, g, b, a)" of a pixel, for failure messages.
std::string Describe(const RgbaImage& image, int x, int y);
} // namespace Pixels
