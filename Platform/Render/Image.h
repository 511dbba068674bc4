#pragma once
#include "Platform/Render/OverlayDrawable.h"
#include "Platform/Render/ShapeGraphic.h"

// A shape on the screen-space overlay, sized in screen pixels and centred on its object's position
// (its pixel position). A button on the same object presses where the image is and tints it.
class Image : public ShapeGraphic, public OverlayDrawable {
    DECLARE_COMPONENT(Image);

public:
    Image();

    bool m_stretch = false; // covers the whole screen whatever its position and size (fades)

    void Draw(DrawContext& context) const override;
    // Whether a screen point (pixels, origin bottom-left) lies on the image.
    bool ContainsScreenPoint(Vector2 point) const;
    // Warns, once, when the image is not under a Canvas (it is then not drawn).
    void OnEnable() override;

protected:
    Color Tint() const override;

private:
    bool m_warned = false;
};
