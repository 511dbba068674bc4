#pragma once
#include <vector>

#include "Platform/Core/Color.h"
#include "Platform/Core/DrawShift.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/ScreenTransform.h"

class GameObject;

// An object's local space mapped to output pixels: origin plus x and y axes (any affine transform).
struct Affine2D {
    Vector2 origin;
    Vector2 x_axis{1, 0};
    Vector2 y_axis{0, 1};

    Vector2 Apply(Vector2 p) const { return origin + x_axis * p.x + y_axis * p.y; }
    // Output pixels per local unit, along the longer axis (how finely to cut curves).
    float PixelsPerUnit() const;
};

// Storage that drawables reuse from frame to frame.
struct DrawScratch {
    std::vector<Vector2> ring;
    std::vector<Vector2> points;
    std::vector<Color> colors;
    std::vector<float> widths;
};

// Where and how a pass draws: the list, the mapping of its space (world units through the
// camera, or overlay pixels) to output pixels, and the game's screen.
struct DrawContext {
    DrawList* list = nullptr;
    DrawScratch* scratch = nullptr;
    ScreenTransform to_output;
    Vector2 screen_size;       // the game's screen in pixels
    float output_scale = 1.0f; // output pixels per screen pixel
    DrawShift shift;           // moves the object being drawn to where it is drawn (world pass)

    // The object's local space in output pixels.
    Affine2D LocalToOutput(const GameObject& object) const;
};

// Component-wise product (a tint applied to a colour).
constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
