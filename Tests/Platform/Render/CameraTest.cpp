/*
 * Checks how points map between world units, screen pixels and output pixels, and which camera
 * counts as the main one. The mapping tests are driven by tables: a case's numbers set up a camera
 * or a letterbox, and its expected values are tried in both directions. World and screen y grow
 * upwards while output y grows downwards, so the letterbox turns y over. The main camera tests
 * load scenes with several cameras and switch them on and off, because the choice depends on the
 * order of enabling.
 */
#include <gtest/gtest.h>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Input/Letterbox.h"
#include "Platform/Render/Camera.h"
#include "Tests/Support/Harness.h"

namespace {
struct MappingCase {
    const char* name;
    Vector2 eye;
    // Half the height of the view in world units, so the scale is 720 / (2 × size) pixels per
    // unit: 72 for 5, 90 for 4, 144 for 2.5.
    float size;
    Vector3 world;
    Vector2 screen; // pixels, origin bottom-left, on 1280 × 720
};

class CameraMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(CameraMapping, WorldToScreenAndBack) {
    const MappingCase& c = GetParam();
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Eye", "components": [{"type": "Camera"}]}]})"));
    Camera* camera = h.Get<Camera>("Eye");
    camera->gameObject().SetPosition({c.eye.x, c.eye.y, -10.0f});
    camera->m_orthographic_size = c.size;
    const Vector2 screen = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
    // Starts from the table's pixel, not from the one computed above, so two errors that cancel
    // out cannot pass. A pixel carries no depth, so z is not compared.
    const Vector3 back = camera->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
}

// In MovedCamera the point lies (1, 1) from the eye, so it lands at 640 + 72 = 712 and 360 + 72 =
// 432.
INSTANTIATE_TEST_SUITE_P(Cases, CameraMapping,
                         ::testing::Values(
                             // Size 5: 10 units over 720 pixels, 72 per unit, whatever the width.
                             MappingCase{"CentreIsMiddle", {0, 0}, 5, {0, 0, 0}, {640, 360}},
                             MappingCase{"TopEdgeIsSizeAbove", {0, 0}, 5, {0, 5, 0}, {640, 720}},
                             MappingCase{
                                 "WidthFollowsTheHeightsScale", {0, 0}, 5, {-640.0f / 72.0f, -5, 0}, {0, 0}},
                             MappingCase{"MovedCamera", {3, -2}, 5, {4, -1, 0}, {712, 432}},
                             MappingCase{"SmallerSizeZoomsIn", {0, 0}, 2.5f, {1, 1, 0}, {784, 504}},
                             MappingCase{"ZOfThePointDoesNotMatter", {1, 1}, 4, {1, 2, 7}, {640, 450}}),
                         [](const auto& test) { return std::string(test.param.name); });

struct LetterboxCase {
    const char* name;
    Vector2 output;
    // The smaller of the two size ratios: for 1000 × 1000, min(1000 / 1280, 1000 / 720) = 0.78125.
    // The height is then 562.5, and what is left over is halved into bars of 218.75.
    float scale;
    Rect area;
};

class LetterboxFit : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxFit, FitsTheScreenCentredAndMapsBothWays) {
    const LetterboxCase& c = GetParam();
    const Letterbox box({1280, 720}, c.output);
    EXPECT_FLOAT_EQ(box.Scale(), c.scale);
    EXPECT_FLOAT_EQ(box.Area().x, c.area.x);
    EXPECT_FLOAT_EQ(box.Area().y, c.area.y);
    EXPECT_FLOAT_EQ(box.Area().width, c.area.width);
    EXPECT_FLOAT_EQ(box.Area().height, c.area.height);
    // Screen origin (bottom-left) is the area's bottom-left corner; y flips.
    const Vector2 bottom_left = box.ToOutput({0, 0});
    EXPECT_FLOAT_EQ(bottom_left.x, c.area.x);
    EXPECT_FLOAT_EQ(bottom_left.y, c.area.YMax());
    const Vector2 top_right = box.ToOutput({1280, 720});
    EXPECT_FLOAT_EQ(top_right.x, c.area.XMax());
    EXPECT_FLOAT_EQ(top_right.y, c.area.y);
    const Vector2 back = box.ToScreen(box.ToOutput({300, 500}));
    EXPECT_NEAR(back.x, 300, 1e-3f);
    EXPECT_NEAR(back.y, 500, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LetterboxFit,
    ::testing::Values(LetterboxCase{"SameSize", {1280, 720}, 1.0f, {0, 0, 1280, 720}},
                      LetterboxCase{"HighDpiDouble", {2560, 1440}, 2.0f, {0, 0, 2560, 1440}},
                      LetterboxCase{
                          "SquareGetsBarsAboveAndBelow", {1000, 1000}, 0.78125f, {0, 218.75f, 1000, 562.5f}},
                      LetterboxCase{"WideGetsBarsAtTheSides", {2000, 720}, 1.0f, {360, 0, 1280, 720}}),
    [](const auto& test) { return std::string(test.param.name); });

// The area spans output y 218.75 to 781.25 here. ToScreen does not clamp: y 100 maps to (781.25 -
// 100) / 0.78125 = 872 and y 900 to -152, which lets a caller tell that a bar was hit.
TEST(Letterbox, PointsOnABarFallOutsideTheScreen) {
    const Letterbox box({1280, 720}, {1000, 1000});
    EXPECT_GT(box.ToScreen({500, 100}).y, 720.0f);
    EXPECT_LT(box.ToScreen({500, 900}).y, 0.0f);
}

TEST(MainCamera, IsTheMostRecentlyEnabledAndThePreviousComesBack) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "Level", "components": [{"type": "Camera"}]},
        {"name": "Cinematic", "active": false, "components": [{"type": "Camera"}]}
    ]})"));
    Camera* level = h.Get<Camera>("Level");
    Camera* cinematic = h.Get<Camera>("Cinematic");
    EXPECT_EQ(Camera::Main(), level);
    h.Find("Cinematic")->SetActive(true);
    EXPECT_EQ(Camera::Main(), cinematic);
    cinematic->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), level);
    cinematic->SetEnabled(true);
    // Switching the object off and on counts as enabling its camera anew, so Level overtakes
    // Cinematic although that one is still enabled.
    h.Find("Level")->SetActive(false);
    h.Find("Level")->SetActive(true);
    EXPECT_EQ(Camera::Main(), level);
}

// Reads the main camera in its creation hook, as a parallax layer does.
class CameraReader : public Component {
    DECLARE_COMPONENT(CameraReader);

public:
    Camera* seen = nullptr;
    void OnCreate() override { seen = Camera::Main(); }
};
REGISTER_COMPONENT(CameraReader) {}

// Layer comes first in the scene, so its hook asks for the main camera before the cameras' own
// hooks have run. The answer must pass over Eye, which is disabled, and must not be null.
TEST(MainCamera, IsFoundInCreationHooksThatRunBeforeTheCamerasOwn) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "Layer", "components": [{"type": "CameraReader"}]},
        {"name": "Eye", "components": [{"type": "Camera", "enabled": false}]},
        {"name": "Eye2", "components": [{"type": "Camera"}]}
    ]})"));
    EXPECT_EQ(h.Get<CameraReader>("Layer")->seen, h.Get<Camera>("Eye2")) << "the first enabled camera";
}
} // namespace
