/*
 * Builds an object's local-to-output transform from three mapped points, and measures a
 * transform's scale by its longer axis.
 */
#include "Platform/Render/DrawContext.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"

float Affine2D::PixelsPerUnit() const {
    return std::max(x_axis.Magnitude(), y_axis.Magnitude());
}

Affine2D DrawContext::LocalToOutput(const GameObject& object) const {
    const Vector2 origin = to_output.Apply(shift.Apply(object.TransformPoint({0, 0, 0}).XY()));
    const Vector2 x = to_output.Apply(shift.Apply(object.TransformPoint({1, 0, 0}).XY()));
    const Vector2 y = to_output.Apply(shift.Apply(object.TransformPoint({0, 1, 0}).XY()));
    // Subtracting the origin leaves pure axis directions, without the translation.
    return {origin, x - origin, y - origin};
}
