#pragma once
#include "Platform/Render/OverlayDrawable.h"
#include "Platform/Render/TextGraphic.h"

// A text on the screen-space overlay: at its object's pixel position, m_font_size in screen pixels.
class TextLabel : public TextGraphic, public OverlayDrawable {
    DECLARE_COMPONENT(TextLabel);

public:
    void Draw(DrawContext& context) const override { DrawText(context); }
};
