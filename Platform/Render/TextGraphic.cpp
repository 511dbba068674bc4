/*
 * Turns a component's text settings and its object's transform into one draw entry on the
 * context's list. DrawText skips a text that would not show, takes size, position and angle from
 * the local-to-output transform, and queues the result. Registration names the anchors and fields
 * and checks the font size.
 */
#include "Platform/Render/TextGraphic.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Render/DrawContext.h"

namespace {
// Upper bound of the glyph size asked for, however far the transform enlarges the text.
constexpr int MAX_PIXEL_SIZE = 512;

[[maybe_unused]] const bool s_anchor_names =
    ComponentRegistry::AddEnum<TextAnchor>("TextAnchor", {{"upper-left", TextAnchor::UpperLeft},
                                                          {"upper-center", TextAnchor::UpperCenter},
                                                          {"upper-right", TextAnchor::UpperRight},
                                                          {"middle-left", TextAnchor::MiddleLeft},
                                                          {"middle-center", TextAnchor::MiddleCenter},
                                                          {"middle-right", TextAnchor::MiddleRight},
                                                          {"lower-left", TextAnchor::LowerLeft},
                                                          {"lower-center", TextAnchor::LowerCenter},
                                                          {"lower-right", TextAnchor::LowerRight}});
} // namespace

REGISTER_COMPONENT(TextGraphic) {
    r.Field("m_text", &TextGraphic::m_text)
        .Field("m_font_size", &TextGraphic::m_font_size)
        .Field("m_color", &TextGraphic::m_color)
        .Field("m_alignment", &TextGraphic::m_alignment)
        .Field("m_bold", &TextGraphic::m_bold)
        .Operation("SetText", &TextGraphic::SetText)
        .Validate([](const TextGraphic& t, ValidationErrors& e) {
            // Negated so that NaN, which fails every ordered comparison, is refused along with
            // zero and negatives.
            if (!(t.m_font_size > 0.0f))
                e.Add("m_font_size", "must be positive");
        });
}

// A pure virtual destructor still needs a body, because derived destructors call it.
TextGraphic::~TextGraphic() = default;

void TextGraphic::DrawText(DrawContext& context) const {
    if (m_text.empty() || m_color.a <= 0.0f)
        return;
    const Affine2D local = context.LocalToOutput(gameObject());
    // Scales by the y axis length: size 0.5 where one unit spans 100 output pixels gives 50.
    const float pixels = m_font_size * local.y_axis.Magnitude();
    if (!(pixels >= 1.0f))
        return;
    TextDraw draw;
    draw.text = m_text;
    // Rounds first, then caps: 31.6 becomes 32, 600 becomes 512.
    draw.pixel_size = std::min(static_cast<int>(std::lround(pixels)), MAX_PIXEL_SIZE);
    draw.bold = m_bold;
    draw.color = m_color;
    draw.position = local.origin;
    draw.anchor = m_alignment;
    // The local x axis on the output, whose y grows downward: its angle is clockwise.
    draw.angle = std::atan2(local.x_axis.y, local.x_axis.x) * Mathf::RAD2DEG;
    context.list->AddText(draw);
}
