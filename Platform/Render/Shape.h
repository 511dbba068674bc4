#pragma once

// The outline a sprite or an image fills: all convex, centred on the object's origin.
enum class Shape {
    Circle,     // an ellipse filling the size (a circle when width equals height)
    Box,        // a rectangle of the size
    RoundedBox, // a rectangle with corners rounded by the corner radius
    Polygon,    // the convex polygon of the points; the size is not used
    Capsule,    // a rectangle with half circles on its shorter sides
};
