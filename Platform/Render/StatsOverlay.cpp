/*
 * Shows a one-line timing label in the upper left corner, drawn as a dark copy with a light one on
 * top so that it stands out from the scene. LateUpdate flips a file-wide flag on a key press, and
 * Draw formats and adds the text only while that flag is set.
 */
#include "Platform/Render/StatsOverlay.h"

#include <algorithm>
#include <cstdio>

#include "Platform/Core/FrameTimings.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/DrawContext.h"

namespace {
constexpr float FONT_PIXELS = 18.0f;
constexpr float MARGIN_PIXELS = 10.0f;
constexpr Color INK = Color::White();
constexpr Color SHADOW{0.0f, 0.0f, 0.0f, 0.75f};

bool g_shown = false;
std::string g_text; // the drawn text must outlive the frame's draw list
} // namespace

bool StatsOverlay::IsShown() {
    return g_shown;
}

void StatsOverlay::SetShown(bool shown) {
    g_shown = shown;
}

std::string StatsOverlay::Text() {
    char text[96];
    // snprintf stops at the buffer's end, so very large values cut the text short.
    std::snprintf(text, sizeof text, "frame %.2f ms   physics %.2f ms, %.2f steps a frame",
                  FrameTimings::MeanFrameSeconds() * 1000.0, FrameTimings::MeanPhysicsSeconds() * 1000.0,
                  FrameTimings::MeanPhysicsSteps());
    return text;
}

void StatsOverlay::Draw(DrawContext& context) {
    if (!g_shown)
        return;
    g_text = Text();
    TextDraw draw;
    draw.text = g_text;
    // Follows the screen's scale and drops the fraction: 18 at scale 0.5 gives 9. It stays at 1 or
    // more on tiny outputs.
    draw.pixel_size = std::max(1, static_cast<int>(FONT_PIXELS * context.to_output.PixelsPerUnit()));
    draw.anchor = TextAnchor::UpperLeft;
    // Screen y points up, so the top margin is taken off the height.
    const Vector2 corner(MARGIN_PIXELS, context.screen_size.y - MARGIN_PIXELS);
    const float shadow_offset = std::max(1.0f, context.to_output.PixelsPerUnit());
    draw.color = SHADOW;
    // Output y points down, so the positive offset moves the shadow right and down.
    draw.position = context.to_output.Apply(corner) + Vector2(shadow_offset, shadow_offset);
    context.list->AddText(draw);
    draw.color = INK;
    draw.position = context.to_output.Apply(corner);
    context.list->AddText(draw);
}

void StatsOverlay::LateUpdate(float) {
    if (Input::GetKeyDown(TOGGLE_KEY))
        g_shown = !g_shown;
}
