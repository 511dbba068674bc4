/*
 * Draws a shape in the overlay and answers whether a screen point is on it. A stretched image
 * ignores its object's transform and size in both Draw and ContainsScreenPoint, so the area seen
 * and the area pressed agree. Otherwise the inherited shape code does both jobs.
 */
#include "Platform/Render/Image.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/Button.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/DrawContext.h"

namespace {
constexpr float DEFAULT_PIXELS = 100.0f;
}

REGISTER_COMPONENT(Image) {
    r.Base<ShapeGraphic>().Field("m_stretch", &Image::m_stretch);
}

Image::Image() {
    m_size = {DEFAULT_PIXELS, DEFAULT_PIXELS};
}

void Image::Draw(DrawContext& context) const {
    if (!m_stretch)
        return DrawShape(context);
    const Vector2 screen = context.screen_size;
    const ScreenTransform& t = context.to_output;
    // A space centred on the screen with one unit per screen pixel, so a box of the screen's size
    // covers it exactly.
    const Affine2D cover{t.Apply(screen * 0.5f), {t.scale_x, 0.0f}, {0.0f, t.scale_y}};
    DrawShapeWith(context, cover, {Shape::Box, screen, 0.0f, nullptr});
}

bool Image::ContainsScreenPoint(Vector2 point) const {
    if (m_stretch) {
        const Rect screen{0.0f, 0.0f, static_cast<float>(Input::ScreenWidth()),
                          static_cast<float>(Input::ScreenHeight())};
        return screen.Contains(point.x, point.y);
    }
    // Overlay world positions are pixels, so the point needs only the object's inverse transform.
    return ContainsLocal(gameObject().InverseTransformPoint({point.x, point.y, 0.0f}).XY());
}

void Image::OnEnable() {
    if (m_warned || GetComponentInParent<Canvas>())
        return;
    m_warned = true;
    Log::Warning("Render: Image on '" + gameObject().Path() + "' is not under a Canvas and is not drawn");
}

Color Image::Tint() const {
    const Button* button = GetComponent<Button>();
    return button ? button->StateTint() : Color::White();
}
