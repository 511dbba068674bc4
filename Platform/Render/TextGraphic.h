#pragma once
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Tintable.h"
#include "Platform/Render/TextAnchor.h"

struct DrawContext;

// A text drawn with the game's font (the common part of screen-space and world-space labels).
// Lines break at '\n' and are aligned to the anchor's side.
class TextGraphic : public Component, public Tintable {
    DECLARE_COMPONENT(TextGraphic);

public:
    ~TextGraphic() override = 0;

    std::string m_text;                                // UTF-8
    float m_font_size = 32.0f;                         // the line height, in the units of the label's space
    Color m_color = Color::White();                    // of the glyphs
    TextAnchor m_alignment = TextAnchor::MiddleCenter; // the point of the text at the position
    bool m_bold = false;                               // DejaVu Sans Bold in place of the regular face

    const std::string& Text() const { return m_text; }
    // Shown from the next frame drawn; also a bindable operation. Copied into the label's own
    // storage, which a text no longer than it reuses.
    void SetText(const std::string& text) { m_text = text; }
    // Room for texts of up to bytes, so that setting one allocates nothing.
    void ReserveText(size_t bytes) { m_text.reserve(bytes); }
    Color GetColor() const override { return m_color; }
    void SetColor(Color color) override { m_color = color; }

protected:
    // Draws the text at the object's position, sized and turned by its transform.
    void DrawText(DrawContext& context) const;
};
