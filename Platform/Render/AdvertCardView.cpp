/*
 * Draws the advert card and turns touches into presses on AdvertCard. LayoutFor works out the
 * placing from the screen size alone, and drawing and hit testing both use it, so the close button
 * is pressed where it is seen. The view keeps no state between calls; its shape helpers build
 * their points in the context's shared scratch and add the result to the draw list.
 */
#include "Platform/Render/AdvertCardView.h"

#include <algorithm>

#include "Platform/Render/DrawContext.h"
#include "Platform/Render/ShapeGeometry.h"
#include "Platform/Services/AdvertCard.h"

namespace {
constexpr Color DIM{0.0f, 0.0f, 0.0f, 0.85f};
constexpr Color CARD{0.96f, 0.94f, 0.88f, 1.0f};
constexpr Color INK{0.15f, 0.15f, 0.2f, 1.0f};
constexpr Color CLOSE{0.8f, 0.25f, 0.2f, 1.0f};
constexpr float CARD_SHARE = 0.7f;

struct Layout {
    Vector2 card_center;
    Vector2 card_size;
    Vector2 close_center;
    float close_radius;
};

// On a 1000 by 500 screen the card is 700 by 350 around (500, 250). The radius is max(16, 500 *
// 0.04) = 20, and the close centre is the card's top-right corner (850, 425) less 30 each way:
// (820, 395). The minimum of 16 takes over when the shorter side is under 400.
Layout LayoutFor(Vector2 screen) {
    const Vector2 size = screen * CARD_SHARE;
    const Vector2 center = screen * 0.5f;
    const float radius = std::max(16.0f, std::min(screen.x, screen.y) * 0.04f);
    return {center, size, center + size * 0.5f - Vector2(radius, radius) * 1.5f, radius};
}

void Fill(DrawContext& c, const ShapeParams& params, Vector2 center, Color color) {
    DrawScratch& s = *c.scratch;
    const float scale = c.to_output.PixelsPerUnit();
    ShapeGeometry::Outline(params, scale, s.ring);
    s.points.clear();
    for (const Vector2& p : s.ring)
        s.points.push_back(c.to_output.Apply(center + p));
    c.list->AddConvex(s.points, color);
}

void Cross(DrawContext& c, Vector2 center, float half, Color color) {
    DrawScratch& s = *c.scratch;
    const float width = half * 0.25f * c.to_output.PixelsPerUnit();
    // Sign 1 gives the stroke from bottom-left to top-right, and -1 the one from top-left to
    // bottom-right.
    for (const float sign : {1.0f, -1.0f}) {
        s.points = {c.to_output.Apply(center + Vector2(-half, -half * sign)),
                    c.to_output.Apply(center + Vector2(half, half * sign))};
        s.widths = {width, width};
        c.list->AddRibbon(s.points, s.widths, color, false);
    }
}

void Label(DrawContext& c, const char* text, Vector2 at, float pixels, bool bold) {
    TextDraw draw;
    draw.text = text;
    // The cast drops the fraction, so a label scaled down to 0.6 pixels would get size 0 without
    // the minimum of 1.
    draw.pixel_size = std::max(1, static_cast<int>(pixels * c.to_output.PixelsPerUnit()));
    draw.bold = bold;
    draw.color = INK;
    draw.position = c.to_output.Apply(at);
    c.list->AddText(draw);
}
} // namespace

void AdvertCardView::Draw(DrawContext& context) {
    const Vector2 screen = context.screen_size;
    const Layout l = LayoutFor(screen);
    Fill(context, {Shape::Box, screen, 0.0f, nullptr}, screen * 0.5f, DIM);
    Fill(context, {Shape::RoundedBox, l.card_size, l.close_radius, nullptr}, l.card_center, CARD);
    Label(context, "Advertisement", l.card_center + Vector2(0.0f, l.card_size.y * 0.1f),
          l.card_size.y * 0.12f, true);
    Label(context, "Tap to find out more", l.card_center - Vector2(0.0f, l.card_size.y * 0.12f),
          l.card_size.y * 0.06f, false);
    Fill(context, {Shape::Circle, Vector2(2, 2) * l.close_radius, 0.0f, nullptr}, l.close_center, CLOSE);
    Cross(context, l.close_center, l.close_radius * 0.45f, CARD);
}

bool AdvertCardView::IsOnClose(Vector2 point, Vector2 screen_size) {
    const Layout l = LayoutFor(screen_size);
    return Vector2::Distance(point, l.close_center) <= l.close_radius;
}

Vector2 AdvertCardView::ClosePoint(Vector2 screen_size) {
    return LayoutFor(screen_size).close_center;
}

void AdvertCardView::Press(const std::vector<Touch>& touches, Vector2 screen_size) {
    for (const Touch& touch : touches) {
        if (touch.phase != TouchPhase::Began)
            continue;
        if (IsOnClose(touch.position, screen_size))
            AdvertCard::PressClose();
        else
            AdvertCard::PressAdvert();
        // Stops at the first touch that begins, so two fingers landing in one frame can't press
        // both the advert and the close button.
        return;
    }
}
