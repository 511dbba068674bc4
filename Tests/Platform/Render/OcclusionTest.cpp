/*
 * Checks that the occlusion pass turns a draw list into one that costs less to fill and gives the
 * same picture. In the table's frames the full list and the reduced one are each drawn by the
 * software renderer, and the two images are compared channel by channel; the covered area is
 * compared as well. The last test renders nothing and looks at which pieces are left and in what
 * order. Coordinates are output pixels with y growing downwards, and pieces added later lie in
 * front.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Platform/Render/DrawList.h"
#include "Platform/Render/Occlusion.h"
#include "Platform/Render/OffscreenTarget.h"
#include "Platform/Render/SdlRenderBackend.h"
#include "Tests/Support/Pixels.h"

namespace {
constexpr int W = 640, H = 360;
const Color SKY_LOW{0.9f, 0.95f, 1.0f, 1.0f}, SKY_HIGH{0.3f, 0.6f, 0.9f, 1.0f};
const Color HILL{0.3f, 0.6f, 0.2f, 1.0f}, GROUND{0.4f, 0.3f, 0.2f, 1.0f};

// Corners in order around the outline, as AddConvex needs them; x0 and y0 are the smaller values,
// so the first two corners are the upper ones.
std::vector<Vector2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A polygon of 48 corners on the circle. The last corner is at 352.5 degrees and does not repeat
// the first. The sides run slightly inside the circle, by about 0.3 pixels at radius 150.
std::vector<Vector2> Disc(Vector2 center, float radius) {
    std::vector<Vector2> ring;
    for (int i = 0; i < 48; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / 48.0f;
        ring.push_back(center + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    return ring;
}

// A sky gradient over more than the screen, the hump of a hill, and the ground in front.
void Landscape(DrawList& list) {
    const std::vector<Vector2> sky = Box(-100, -50, W + 100, H + 50);
    std::vector<Color> shades;
    // The upper corners lie at y = -50 and the lower ones at 410, so the sign of y tells them
    // apart.
    for (const Vector2& p : sky)
        shades.push_back(p.y < 0 ? SKY_HIGH : SKY_LOW);
    // The hub is at y = 180, exactly halfway between -50 and 410, so it needs the halfway colour
    // for the gradient to run evenly from top to bottom.
    list.AddConvex(sky, shades, {W * 0.5f, H * 0.5f}, Color::Lerp(SKY_HIGH, SKY_LOW, 0.5f));
    list.AddConvex(Disc({200, 330}, 150), HILL);
    list.AddConvex(Box(0, 260, W, H), GROUND);
}

struct OcclusionCase {
    const char* name;
    std::function<void(DrawList&)> draw;
};

// Each list gets a target of its own, so nothing of one picture can remain in the other.
RgbaImage Drawn(const DrawList& list) {
    OffscreenTarget target(W, H, Pixels::FontDir());
    target.Backend()->Draw(list);
    return target.ReadPixels();
}

// Channels further apart than the software renderer's rounding of a gradient across triangles.
int Mismatches(const RgbaImage& a, const RgbaImage& b) {
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const int d = std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i]));
        // A difference of up to 2 is accepted. This counts channels, not pixels, so one wrong
        // pixel can add several.
        count += d > 2;
    }
    return count;
}

// Adds up the bounding boxes of the pieces, cut to the screen. Where pieces overlap the area
// counts once for each, because each of them is filled.
double FilledArea(const DrawList& list) {
    double area = 0.0;
    for (const DrawList::Piece& piece : list.Pieces()) {
        const Rect& b = piece.bounds; // within the screen, where the clip cuts it
        const float w = std::min(b.XMax(), static_cast<float>(W)) - std::max(b.x, 0.0f);
        const float h = std::min(b.YMax(), static_cast<float>(H)) - std::max(b.y, 0.0f);
        // Each side is clamped before multiplying: a box left of the screen has a negative width,
        // and one outside in both directions would otherwise give a positive area from two
        // negatives.
        area += std::max(w, 0.0f) * std::max(h, 0.0f);
    }
    return area;
}

class OcclusionLooks : public ::testing::TestWithParam<OcclusionCase> {};

// What shows is what the whole list would have drawn, pixel for pixel, for less fill.
TEST_P(OcclusionLooks, TheSameAsTheWholeFrameWithLessToFill) {
    DrawList drawn, shown;
    drawn.Clear(Color{0.1f, 0.1f, 0.3f, 1.0f}, Rect{0, 0, W, H});
    GetParam().draw(drawn);
    Occlusion().Apply(drawn, shown);
    EXPECT_EQ(Mismatches(Drawn(drawn), Drawn(shown)), 0);
    EXPECT_FALSE(shown.BackgroundShown()) << "the background is drawn as pieces where it shows";
    // A whole screen, 640 × 360 = 230400 pixels, is allowed on top because the reduced list paints
    // the background as pieces. With nothing but the background, the full list has no piece to
    // count.
    EXPECT_LE(FilledArea(shown), FilledArea(drawn) + W * H);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, OcclusionLooks,
    ::testing::Values(OcclusionCase{"HillsBeforeTheSky", Landscape},
                      OcclusionCase{"AClearOverlayHidesNothing",
                                    [](DrawList& l) {
                                        Landscape(l);
                                        l.AddConvex(Box(0, 0, W, 200), Color{0, 0, 0.2f, 0.5f});
                                    }},
                      // A soft disc (solid middle, clear rim) under the ground is not cut as a gradient.
                      OcclusionCase{"ASoftDiscHalfUnderground",
                                    [](DrawList& l) {
                                        const std::vector<Vector2> ring = Disc({400, 260}, 120);
                                        l.AddConvex(ring, std::vector<Color>(ring.size(), Color{1, 1, 1, 0}),
                                                    {400, 260}, Color{1, 1, 0.5f, 1});
                                        l.AddConvex(Box(0, 260, W, H), GROUND);
                                    }},
                      OcclusionCase{"OnlyTheBackground", [](DrawList&) {}}),
    [](const ::testing::TestParamInfo<OcclusionCase>& p) { return p.param.name; });

TEST(Occlusion, LeavesOutWhatIsHiddenOffScreenOrClear) {
    DrawList drawn, shown;
    drawn.Clear(Color::Black(), Rect{0, 0, W, H});
    drawn.AddConvex(Box(100, 100, 140, 140), Color{1, 0, 0, 1});    // under the ground
    drawn.AddConvex(Box(-300, 10, -200, 50), Color{1, 0, 0, 1});    // left of the screen
    drawn.AddConvex(Box(300, 10, 340, 50), Color{1, 0, 0, 0});      // wholly clear
    drawn.AddConvex(Box(0, 0, W, H), GROUND);                       // opaque over everything
    drawn.AddConvex(Box(200, 200, 240, 240), Color{0, 0, 1, 0.5f}); // in front, half clear
    Occlusion().Apply(drawn, shown);
    // Stops the test on a mismatch, since the next check reads piece 0.
    ASSERT_EQ(shown.Pieces().size(), 2u) << "the ground and the half clear box only";
    // The ground comes first because the order from back to front is kept. The blue box is half
    // clear, so it must not hide or cut away the ground behind it.
    EXPECT_EQ(shown.Vertices()[shown.Pieces()[0].first_vertex].color, GROUND);
    EXPECT_FALSE(shown.BackgroundShown());
}
} // namespace
