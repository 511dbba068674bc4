#pragma once
#include "Platform/Core/Mathf.h"

// Colour as four floats in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr bool operator==(const Color&) const = default;
};

// Axis-aligned rectangle: x min, y min, width, height.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    // The smallest rectangle holding this one and other.
    constexpr Rect Enclosing(const Rect& other) const {
        const float left = x < other.x ? x : other.x;
        const float bottom = y < other.y ? y : other.y;
        const float right = XMax() > other.XMax() ? XMax() : other.XMax();
        const float top = YMax() > other.YMax() ? YMax() : other.YMax();
        return {left, bottom, right - left, top - bottom};
    }
    // Half-open: the min edges are inside, the max edges are not.
    constexpr bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};
