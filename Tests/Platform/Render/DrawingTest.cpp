/*
 * Renders small scenes to an image and checks the colours of chosen pixels. A scene is JSON text
 * put together from the shared camera and a test's own objects; it is loaded into a harness,
 * stepped, and then drawn. Because the camera is the same throughout, Px and Py can turn world
 * positions into pixels of the image. Text is checked by counting bright pixels in a region, since
 * the exact shape of glyphs is not fixed here. Misuse is checked through the log, and the line
 * renderer's point list without a picture.
 */
#include <gtest/gtest.h>

#include "Platform/Render/LineRenderer.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/Pixels.h"

namespace {
// A camera at the origin, size 5, on 1280 × 720: 72 pixels per unit, world (x, y) at
// output (640 + 72 x, 360 - 72 y).
const std::string CAMERA =
    R"({"name": "Eye", "components": [{"type": "Camera", "m_background_color": "#336699"}]})";
// Has to equal the m_background_color written in CAMERA: spots where nothing should be drawn are
// compared with it.
const Color BACKGROUND = Pixels::Hex("#336699");

// The cast drops the fraction, which for coordinates inside the picture gives the pixel that
// contains the point: x = -0.2 is 625.6, so column 625.
int Px(float x) {
    return static_cast<int>(640.0f + 72.0f * x);
}
// Rows count from the top, hence the minus. A sprite 4 units high at the origin covers rows 216 to
// 503, and y = 1.99 and y = -1.99 fall on just these two (216.72 and 503.28).
int Py(float y) {
    return static_cast<int>(360.0f - 72.0f * y);
}

struct Spot {
    const char* what;
    // The picture shows about -8.89 to 8.89 in x and -5 to 5 in y; a spot has to lie inside that.
    float x, y; // world units
    Color colour;
};

struct DrawCase {
    const char* name;
    // Spliced in after CAMERA and a comma, so it has to be one or more JSON objects separated by
    // commas, without enclosing brackets or a trailing comma.
    const char* objects; // after the camera
    // Many spots come in pairs on either side of an edge, so that a shape a little too large or
    // too small fails. The circle at x = 4 with scale 2 ends at x = 5: 4.9 must be green and 5.1
    // background.
    std::vector<Spot> spots;
};

class Drawing : public ::testing::TestWithParam<DrawCase> {};

// The frame is rendered once and all the spots are read from that one image. A channel may be off
// by up to 4, which leaves room for rounding and smoothing, and a failed spot does not keep the
// later ones from being reported.
TEST_P(Drawing, PutsTheRightColourAtEachSpot) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [)" + CAMERA + "," + GetParam().objects + "]}")) << h.log().Dump();
    h.Step(1);
    const RgbaImage image = Pixels::Render(h.world());
    for (const Spot& s : GetParam().spots)
        EXPECT_TRUE(Pixels::Near(image, Px(s.x), Py(s.y), s.colour, 4))
            << s.what << ": " << Pixels::Describe(image, Px(s.x), Py(s.y));
}

// Channels are either 0 or 255, so a wrong object showing at a spot is far outside the tolerance
// of 4.
const Color RED = Pixels::Hex("#ff0000"), BLUE = Pixels::Hex("#0000ff"), GREEN = Pixels::Hex("#00ff00");
const Color BLACK = Pixels::Hex("#000000"), WHITE = Pixels::Hex("#ffffff");

// Some spots follow from arithmetic. An outline of 0.2 straddles the circle's edge, covering
// radius 0.9 to 1.1, so 1.15 is background. The guide line is 0.11 wide at x = 3.9, so 0.2 above
// its centre is already outside, while at x = -3.9 it is 0.99 wide and 0.4 is inside. The leg ends
// at y = 4 and its round cap adds half the width, reaching 4.2. Black at alpha 0.5 halves #336699
// to #1a334d. Objects under a Canvas are placed in pixels: (640, 500) is 140 / 72 units above the
// centre.
INSTANTIATE_TEST_SUITE_P(
    Cases, Drawing,
    ::testing::Values(
        DrawCase{
            "SortingOrderBeatsTreeOrder",
            R"({"name": "Front", "components": [{"type": "SpriteRenderer", "m_size": [2, 2], "m_color": "#ff0000", "m_sorting_order": 1}]},
                    {"name": "Back", "components": [{"type": "SpriteRenderer", "m_size": [2, 2], "m_color": "#0000ff"}]})",
            {{"higher order on top", 0, 0, RED}}},
        DrawCase{
            "EqualOrdersDrawInTreeOrder",
            R"({"name": "First", "components": [{"type": "SpriteRenderer", "m_size": [2, 2], "m_color": "#ff0000"}],
                     "children": [{"name": "Child", "components": [{"type": "SpriteRenderer", "m_size": [1, 1], "m_color": "#00ff00"}]}]},
                    {"name": "Second", "position": [1, 0], "components": [{"type": "SpriteRenderer", "m_size": [1, 1], "m_color": "#0000ff"}]})",
            {{"the child over its parent", -0.2f, 0, GREEN},
             {"the later root over both", 0.8f, 0, BLUE},
             {"the parent", -0.8f, 0.8f, RED}}},
        DrawCase{
            "OverlayOverTheWorldWhateverTheOrder",
            R"({"name": "Sprite", "components": [{"type": "SpriteRenderer", "m_size": [4, 4], "m_color": "#ff0000", "m_sorting_order": 1000}]},
                    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                        {"name": "Cover", "position": [640, 360], "components": [{"type": "Image", "m_color": "#00ff00"}]}]})",
            {{"the image", 0, 0, GREEN}, {"the sprite around it", 1.5f, 1.5f, RED}}},
        DrawCase{
            "InactiveOrDisabledIsNotDrawn",
            R"({"name": "Off", "active": false, "components": [{"type": "SpriteRenderer", "m_color": "#ff0000"}]},
                    {"name": "Disabled", "position": [2, 0], "components": [{"type": "SpriteRenderer", "enabled": false, "m_color": "#ff0000"}]},
                    {"name": "Canvas", "components": [{"type": "Canvas", "enabled": false}], "children": [
                        {"name": "Hidden", "position": [640, 500], "components": [{"type": "Image", "m_color": "#ff0000"}]}]})",
            {{"inactive object", 0, 0, BACKGROUND},
             {"disabled renderer", 2, 0, BACKGROUND},
             {"image of a disabled canvas", 0, 140.0f / 72.0f, BACKGROUND}}},
        DrawCase{
            "VerticalGradientGoesFromBottomToTop",
            R"({"name": "Sky", "components": [{"type": "SpriteRenderer", "m_size": [4, 4], "m_color": "#000000",
                     "m_gradient": true, "m_top_color": "#ffffff"}]})",
            {{"bottom", 0, -1.99f, BLACK},
             {"top", 0, 1.99f, WHITE},
             {"middle", 0, 0, Pixels::Hex("#808080")}}},
        DrawCase{
            "TransformTurnsAndScales",
            R"({"name": "Bar", "rotation": 90, "components": [{"type": "SpriteRenderer", "m_size": [4, 0.5], "m_color": "#ff0000"}]},
                    {"name": "Big", "position": [4, 0], "scale": 2, "components": [{"type": "SpriteRenderer", "m_shape": "circle", "m_color": "#00ff00"}]})",
            {{"along the turned bar", 0, 1.5f, RED},
             {"across it", 1.5f, 0, BACKGROUND},
             {"inside the doubled circle", 4.9f, 0, GREEN},
             {"outside it", 5.1f, 0, BACKGROUND}}},
        DrawCase{
            "ShapesFillTheirOutlines",
            R"({"name": "Circle", "position": [-4, 2], "components": [{"type": "SpriteRenderer", "m_shape": "circle", "m_size": [2, 2], "m_color": "#ff0000"}]},
                    {"name": "Rounded", "position": [0, 2], "components": [{"type": "SpriteRenderer", "m_shape": "rounded-box", "m_size": [2, 2], "m_corner_radius": 0.8, "m_color": "#ff0000"}]},
                    {"name": "Capsule", "position": [4, 2], "components": [{"type": "SpriteRenderer", "m_shape": "capsule", "m_size": [1, 3], "m_color": "#ff0000"}]},
                    {"name": "Triangle", "position": [0, -2], "components": [{"type": "SpriteRenderer", "m_shape": "polygon", "m_points": [[-1, -1], [1, -1], [0, 1]], "m_color": "#ff0000"}]})",
            {{"circle's centre", -4, 2, RED},
             {"circle's box corner", -4.9f, 2.9f, BACKGROUND},
             {"rounded box's edge middle", 0.95f, 2, RED},
             {"rounded box's corner", 0.95f, 2.95f, BACKGROUND},
             {"capsule's end", 4, 3.4f, RED},
             {"capsule's box corner", 4.45f, 3.45f, BACKGROUND},
             {"triangle's base", 0.9f, -2.95f, RED},
             {"beside its apex", 0.5f, -1.1f, BACKGROUND}}},
        DrawCase{
            "OutlineIsABandOnTheEdge",
            R"({"name": "Ball", "components": [{"type": "SpriteRenderer", "m_shape": "circle", "m_size": [2, 2], "m_color": "#ff0000",
                     "m_outline_width": 0.2, "m_outline_color": "#000000"}]})",
            {{"centre", 0, 0, RED},
             {"on the edge", 1, 0, BLACK},
             {"just outside the band", 1.15f, 0, BACKGROUND}}},
        DrawCase{"StretchedImageFadesTheWholeScreen",
                 R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                        {"name": "Fade", "position": [5, 5], "components": [{"type": "Image", "m_size": [1, 1], "m_stretch": true, "m_color": [0, 0, 0, 0.5]}]}]})",
                 {{"a corner, half dark", -8.8f, 4.9f, Pixels::Hex("#1a334d")},
                  {"the middle", 0, 0, Pixels::Hex("#1a334d")}}},
        DrawCase{
            "LinesRunThroughTheirPointsWideningAlong",
            R"({"name": "Guide", "components": [{"type": "LineRenderer", "m_positions": [[-4, 0], [4, 0]],
                     "m_start_width": 1, "m_end_width": 0.1, "m_color": "#ffff00"}]},
                    {"name": "Leg", "position": [0, 2], "rotation": 90, "components": [{"type": "LineRenderer",
                     "m_use_world_space": false, "m_positions": [[0, 0], [2, 0]], "m_start_width": 0.4, "m_end_width": 0.4,
                     "m_round_caps": true, "m_color": "#00ff00"}]})",
            {{"wide start", -3.9f, 0.4f, Pixels::Hex("#ffff00")},
             {"narrow end", 3.9f, 0.2f, BACKGROUND},
             {"on the end's centre line", 3.9f, 0, Pixels::Hex("#ffff00")},
             {"local points turned with the object", 0, 3, GREEN},
             {"round cap past the end", 0, 4.15f, GREEN},
             {"beside the local line", 0.3f, 3, BACKGROUND}}}),
    [](const auto& test) { return std::string(test.param.name); });

// Covers both kinds of text: a TextLabel placed in pixels under a Canvas and a WorldTextLabel
// placed in world units. Their regions of the image do not overlap, so the ink of one is not
// counted for the other.
TEST(TextDrawing, ALabelInksAroundItsAnchorOnly) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [)" + CAMERA + R"(,
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Score", "position": [100, 100], "components": [{"type": "TextLabel", "m_text": "HELLO\nWORLD",
             "m_font_size": 48, "m_alignment": "lower-left", "m_color": "#ffffff"}]}]},
        {"name": "Sign", "position": [3, 2], "components": [{"type": "WorldTextLabel", "m_text": "EXIT",
         "m_font_size": 1, "m_color": "#ffffff"}]}
    ]})"))
        << h.log().Dump();
    h.Step(1);
    const RgbaImage image = Pixels::Render(h.world());
    // Counts the pixels in x0..x1 and y0..y1, ends excluded, whose red is above 200. The
    // background's red is 0x33 = 51, so a smoothed glyph edge counts once white covers about 73%
    // of it: (200 - 51) / (255 - 51).
    auto ink = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += image.At(x, y)[0] > 200 ? 1 : 0;
        return count;
    };
    // Lower-left at pixel (100, 100): two lines rise to the right of it (output rows above 620).
    EXPECT_GT(ink(100, 520, 300, 620), 200);
    // The range ends at column 98, so the two columns next to the anchor are not looked at; the
    // check below leaves out rows 620 and 621 in the same way.
    EXPECT_EQ(ink(0, 480, 98, 720), 0) << "nothing left of the anchor";
    EXPECT_EQ(ink(100, 622, 300, 720), 0) << "nothing below it";
    // Centred on world (3, 2): output (856, 216), one unit (72 pixels) high.
    EXPECT_GT(ink(806, 180, 906, 252), 100);
    EXPECT_FALSE(h.log().Contains(LogLevel::Error, "Render:")) << h.log().Dump();
}

// A table's carriage return (and any other control character) has no glyph: the label inks as
// its text without it, not with a box after it.
TEST(TextDrawing, ControlCharactersDrawNothing) {
    // The three labels share x, size and alignment and differ in height by 200 pixels, so their
    // ink can be compared directly. Only consists of nothing but a carriage return.
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [)" + CAMERA + R"(,
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Plain", "position": [100, 600], "components": [{"type": "TextLabel", "m_text": "Sim",
             "m_font_size": 48, "m_alignment": "lower-left", "m_color": "#ffffff"}]},
            {"name": "Controls", "position": [100, 400], "components": [{"type": "TextLabel",
             "m_text": "Sim\r\t\u007f\u0085", "m_font_size": 48, "m_alignment": "lower-left", "m_color": "#ffffff"}]},
            {"name": "Only", "position": [100, 200], "components": [{"type": "TextLabel", "m_text": "\r",
             "m_font_size": 48, "m_alignment": "lower-left", "m_color": "#ffffff"}]}]}
    ]})"))
        << h.log().Dump();
    h.Step(1);
    const RgbaImage image = Pixels::Render(h.world());
    // Ink of the band above a lower-left anchor at height y (rows from the bottom).
    auto ink = [&](int y) {
        // The band is the 70 rows above the anchor: for y = 600 these are output rows 50 to 119,
        // for 400 rows 250 to 319. The bands do not overlap, and the full width is scanned so that
        // a box drawn anywhere after the text would be counted.
        int count = 0;
        for (int row = 720 - y - 70; row < 720 - y; ++row)
            for (int x = 0; x < 1280; ++x)
                count += image.At(x, row)[0] > 200 ? 1 : 0;
        return count;
    };
    // Needed before the comparison below, which would also hold if neither label were drawn.
    EXPECT_GT(ink(600), 200);
    // Exact equality is fair: the same glyphs at the same x, moved by whole pixels, cover their
    // pixels alike.
    EXPECT_EQ(ink(400), ink(600));
    EXPECT_EQ(ink(200), 0);
}

TEST(OverlayDrawing, AnImageOutsideACanvasWarnsAndIsNotDrawn) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [)" + CAMERA + R"(,
        {"name": "Loose", "position": [640, 360], "components": [{"type": "Image", "m_color": "#ff0000"}]}]})"));
    h.Step(1);
    // The warning has to be in the log after loading and one step, before this test asks for a
    // picture.
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "Render: Image on 'Loose' is not under a Canvas"))
        << h.log().Dump();
    // (640, 360) is where the image would land if its position were taken as pixels, as it is
    // under a Canvas.
    EXPECT_TRUE(Pixels::Near(Pixels::Render(h.world()), 640, 360, BACKGROUND));
}

// No camera is needed because nothing is rendered. The valid calls come first and must leave the
// log without a warning; the two invalid ones then have to add one each.
TEST(LineRendererPoints, GameCodeSetsThemAndOutOfRangeWarns) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Guide", "components": [{"type": "LineRenderer"}]}]})"));
    LineRenderer* line = h.Get<LineRenderer>("Guide");
    // Makes room for point 0, since SetPosition changes existing points and does not add any.
    line->SetPositionCount(1);
    line->SetPosition(0, {1, 2, 0});
    // Replaces the whole list, count included: the single point set before is gone and indices 0
    // to 2 are valid.
    line->SetPositions({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    line->SetPosition(2, {3, 0, 0});
    EXPECT_EQ(line->PositionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), Vector3(3, 0, 0));
    EXPECT_FALSE(h.log().Contains(LogLevel::Warning, "LineRenderer")) << h.log().Dump();
    // Index 3 is the first one past the end. The write is dropped, and the count stays 3 instead
    // of growing to fit.
    line->SetPosition(3, {9, 9, 0});
    // Reading out of range gives the zero vector along with the warning, so the caller still gets
    // a value it can use.
    EXPECT_EQ(line->GetPosition(-1), Vector3());
    EXPECT_EQ(line->PositionCount(), 3);
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "Render: LineRenderer on 'Guide' set point 3 of 3"))
        << h.log().Dump();
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "Render: LineRenderer on 'Guide' read point -1 of 3"))
        << h.log().Dump();
}
} // namespace

namespace {
TEST(ParticleDrawing, DiscsOfEachParticleAtTheirRenderersOrder) {
    // One particle without speed whose size and colour do not change over its life, so the picture
    // is the same whichever frame is drawn. The lifetime of 5 seconds outlasts the two steps
    // below. The text is a run of JSON fields, spliced into both particle systems.
    const std::string still =
        R"("m_burst_count": 1, "m_start_speed_min": 0, "m_start_speed_max": 0, "m_lifetime": 5,
        "m_start_size": 1, "m_end_size": 1, "m_start_color": "#ff0000", "m_end_color": "#ff0000")";
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [)" + CAMERA + R"(,
        {"name": "Plain", "position": [-3, 0], "components": [{"type": "ParticleSystem", )" +
                           still + R"(}]},
        {"name": "Behind", "position": [3, 0], "components": [{"type": "ParticleSystem", )" +
                           still + R"(},
            {"type": "ParticleRenderer", "m_sorting_order": -1}]},
        {"name": "Cover", "position": [3, 0], "components": [{"type": "SpriteRenderer", "m_size": [0.6, 0.6], "m_color": "#0000ff"}]}
    ]})"))
        << h.log().Dump();
    h.Step(2);
    const RgbaImage image = Pixels::Render(h.world());
    // A size of 1 is the disc's diameter: the one at x = -3 ends at -2.5, so -2.6 is red and -2.4
    // background. The blue sprite reaches 0.3 from its centre, which leaves the particle behind it
    // visible at 3.4. Plain has no ParticleRenderer and must be drawn all the same.
    const Spot spots[] = {{"a particle without a renderer", -3, 0, RED},
                          {"its rim", -2.6f, 0, RED},
                          {"beyond its size", -2.4f, 0, BACKGROUND},
                          {"the sprite over order -1", 3, 0, BLUE},
                          {"the particle around the sprite", 3.4f, 0, RED}};
    for (const Spot& s : spots)
        EXPECT_TRUE(Pixels::Near(image, Px(s.x), Py(s.y), s.colour, 4))
            << s.what << ": " << Pixels::Describe(image, Px(s.x), Py(s.y));
}
} // namespace
