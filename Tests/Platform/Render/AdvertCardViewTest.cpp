/*
 * Checks how the full-screen advert card takes touches, hides them from the game and is drawn. The
 * card's state is shared and static: SetUp covers the screen with counting callbacks and TearDown
 * withdraws it. Touches are tried directly through Press and through a scripted Harness run, and
 * the picture is checked by sampling pixels.
 */
#include <gtest/gtest.h>

#include "Platform/Render/AdvertCardView.h"
#include "Platform/Services/AdvertCard.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/Pixels.h"

namespace {
// On 1280 × 720 the card is 896 × 504 around the middle; its close button, radius 28.8, sits
// 43.2 pixels in from the card's top-right corner.
const Vector2 SCREEN{1280, 720};
const Vector2 CLOSE{1044.8f, 568.8f};

class AdvertCardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdvertCard::Cover([this] { ++closed; }, [this] { ++clicked; });
    }
    // The callbacks capture this fixture, so they must not outlive it.
    void TearDown() override { AdvertCard::Withdraw(); }
    int closed = 0;
    int clicked = 0;
};

TEST_F(AdvertCardViewTest, TheFirstBeganTouchPressesCloseOrTheAdvert) {
    AdvertCardView::Press({{0, {640, 360}, TouchPhase::Moved}, {1, {640, 360}, TouchPhase::Ended}}, SCREEN);
    EXPECT_EQ(clicked + closed, 0) << "only a touch that begins presses";
    AdvertCardView::Press({{0, {640, 360}, TouchPhase::Began}, {1, CLOSE, TouchPhase::Began}}, SCREEN);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(closed, 0) << "one press per frame";
    // 20 pixels off centre is still within the radius of 28.8.
    AdvertCardView::Press({{1, CLOSE + Vector2(20, 0), TouchPhase::Began}}, SCREEN);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdvertCard::IsCoveringScreen());
}

TEST_F(AdvertCardViewTest, AnInputScriptsTouchesPressItHeadlessAsAWindowsDoAndReachTheGameOnlyAfter) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": []})"));
    ASSERT_TRUE(h.SetInput("0 touch began 640 360\n"
                           "1 touch ended 640 360\n"
                           "2 touch began 1044.8 568.8\n"
                           "3 touch ended 1044.8 568.8\n"
                           "4 touch began 100 100"));
    // Plays script frames 0 and 1. The advert is clicked but stays up, and the game sees no touch.
    h.Step(2);
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(AdvertCard::IsCoveringScreen());
    EXPECT_EQ(Input::TouchCount(), 0);
    h.Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdvertCard::IsCoveringScreen());
    h.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 100));
}

TEST_F(AdvertCardViewTest, IsDrawnOverTheOverlay) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "Eye", "components": [{"type": "Camera", "m_background_color": "#ffffff"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Pause", "position": [1240, 680], "components": [{"type": "Image", "m_color": "#ff0000"}]}]}
    ]})"));
    h.Step(1);
    const RgbaImage image = Pixels::Render(h.world());
    // The dim cover (black at 0.85) over the red image and the white background, the card in the middle.
    EXPECT_TRUE(Pixels::Near(image, 1270, 10, {0.15f * 1.0f, 0.0f, 0.0f, 1.0f}, 3))
        << Pixels::Describe(image, 1270, 10);
    EXPECT_TRUE(Pixels::Near(image, 10, 710, {0.15f, 0.15f, 0.15f, 1.0f}, 3))
        << Pixels::Describe(image, 10, 710);
    EXPECT_TRUE(Pixels::Near(image, 300, 600, {0.96f, 0.94f, 0.88f, 1.0f}, 3))
        << Pixels::Describe(image, 300, 600);
    // Image rows count from the top, hence 720 - y; 15 pixels to the side is still inside the
    // button.
    EXPECT_TRUE(Pixels::Near(image, static_cast<int>(CLOSE.x + 15), static_cast<int>(720 - CLOSE.y),
                             {0.8f, 0.25f, 0.2f, 1.0f}, 3));
}
} // namespace
