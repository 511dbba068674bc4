#pragma once

// Which point of a text's box sits at the label's position; lines are aligned to the same side.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// -1 left, 0 centre, +1 right.
constexpr int HorizontalSide(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3 - 1;
}
// -1 upper, 0 middle, +1 lower.
constexpr int VerticalSide(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3 - 1;
}
