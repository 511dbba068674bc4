#pragma once
#include "Platform/Core/Color.h"
#include "Platform/Core/Vector.h"

// Fits the game's screen (its logical size in pixels, origin bottom-left) into an output of another
// size (a window or a drawable, origin top-left), scaled uniformly and centred, with bars on the
// sides that do not fit.
class Letterbox {
public:
    // Both sizes in pixels; a screen size that is not positive takes the output's.
    Letterbox(Vector2 screen_size, Vector2 output_size);

    // Output pixels per screen pixel.
    float Scale() const { return m_scale; }
    // The game's area in output pixels (x, y of its top-left corner, width, height).
    Rect Area() const { return m_area; }
    Vector2 ScreenSize() const { return m_screen; }
    Vector2 OutputSize() const { return m_output; }
    // A screen point (origin bottom-left) in output coordinates (origin top-left).
    Vector2 ToOutput(Vector2 screen_point) const;
    // An output point back to the screen; points on the bars fall outside 0..size.
    Vector2 ToScreen(Vector2 output_point) const;

private:
    Vector2 m_screen;
    Vector2 m_output;
    float m_scale = 1.0f;
    Rect m_area;
};
