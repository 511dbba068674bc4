/*
 * Plays scripted touches against UI buttons and counts the calls their bindings make. The scene
 * binds click, down and up to Probe components, whose pings land in the static Recorder; Count
 * then picks them out by label. The tests also cover how a button claims a touch away from game
 * input, which of two overlapping buttons gets the press, and a button that has no image. Recorder
 * and the time scale outlive a Harness, so tests that use them clear or restore them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/Button.h"
#include "Platform/Render/EventSystem.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/Recorder.h"

namespace {
// A 100 × 50 button centred at pixel (200, 200): x 150..250, y 175..225.
const char* SCENE = R"({"objects": [
    {"name": "Click", "id": "click", "components": [{"type": "Probe", "m_label": "click"}]},
    {"name": "Down", "id": "down", "components": [{"type": "Probe", "m_label": "down"}]},
    {"name": "Up", "id": "up", "components": [{"type": "Probe", "m_label": "up"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "position": [200, 200], "components": [
            {"type": "Image", "m_size": [100, 50]},
            {"type": "Button", "m_on_click": [{"target": "click", "operation": "Ping"}],
             "m_on_down": [{"target": "down", "operation": "Ping"}],
             "m_on_up": [{"target": "up", "operation": "Ping"}]}]}
    ]}
]})";

// rfind with start position 0 can match only at the beginning, which makes this a prefix test. The
// ".ping@" after the label keeps "up" from also counting a longer label that starts the same way.
int Count(const std::string& label) {
    return static_cast<int>(
        std::count_if(Recorder::Entries().begin(), Recorder::Entries().end(),
                      [&](const std::string& e) { return e.rfind(label + ".ping@", 0) == 0; }));
}

// Each script line gives a frame number, the touch phase and a position in pixels. The last three
// fields are the number of pings expected from each binding.
struct PressCase {
    const char* name;
    const char* script;
    bool interactable;
    float time_scale;
    int clicks, downs, ups;
};

class ButtonPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(ButtonPress, CallsItsBindingsAsTheFingerGoes) {
    const PressCase& c = GetParam();
    // Entries from the case before would otherwise be counted too.
    Recorder::Clear();
    Harness h;
    ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump();
    h.Get<Button>("Canvas/Play")->SetInteractable(c.interactable);
    ASSERT_TRUE(h.SetInput(c.script));
    Time::SetTimeScale(c.time_scale);
    // The longest script ends on frame 4, so eight steps leave room for the release to be handled.
    h.Step(8);
    // The time scale is global, so it goes back to 1 before another test can run with it at zero.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(Count("click"), c.clicks) << Recorder::Joined();
    EXPECT_EQ(Count("down"), c.downs) << Recorder::Joined();
    EXPECT_EQ(Count("up"), c.ups) << Recorder::Joined();
    // Holds in each case, including a release outside and a cancelled touch: no button may stay
    // pressed once its finger is gone.
    EXPECT_FALSE(h.Get<Button>("Canvas/Play")->IsPressed());
}

// A click needs a press that starts on the button and ends on it; leaving in between does not
// matter, as DraggedOutAndBack shows. Once down has been called, up follows even when the finger
// lifts elsewhere or the touch is cancelled, so the two stay paired. EdgesCount presses at (150,
// 175) and lifts at (250, 225), two opposite corners, so the border belongs to the button.
// AtTimeScaleZero expects the same calls as TapInside, so buttons keep working while game time
// stands still.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonPress,
    ::testing::Values(
        PressCase{"TapInside", "1 touch began 210 205\n3 touch ended 215 200", true, 1.0f, 1, 1, 1},
        PressCase{"EdgesCount", "1 touch began 150 175\n2 touch ended 250 225", true, 1.0f, 1, 1, 1},
        PressCase{"ReleasedOutside", "1 touch began 210 205\n2 touch moved 400 400\n3 touch ended 400 400",
                  true, 1.0f, 0, 1, 1},
        PressCase{"DraggedOutAndBack",
                  "1 touch began 210 205\n2 touch moved 400 400\n3 touch moved 220 210\n"
                  "4 touch ended 220 210",
                  true, 1.0f, 1, 1, 1},
        PressCase{"PressedOutsideReleasedInside", "1 touch began 400 400\n3 touch ended 210 205", true, 1.0f,
                  0, 0, 0},
        PressCase{"Cancelled", "1 touch began 210 205\n3 touch cancelled 210 205", true, 1.0f, 0, 1, 1},
        PressCase{"NotInteractable", "1 touch began 210 205\n3 touch ended 215 200", false, 1.0f, 0, 0, 0},
        PressCase{"AtTimeScaleZero", "1 touch began 210 205\n3 touch ended 215 200", true, 0.0f, 1, 1, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ButtonTouch, IsTakenFromTheGameWhileAnotherTouchIsNot) {
    // Runs the same touch on the button and beside it (x = 600, past the right edge at 250), so
    // the second pass shows that a touch elsewhere still reaches the game.
    for (const bool on_button : {true, false}) {
        Harness h;
        ASSERT_TRUE(h.LoadText(SCENE));
        ASSERT_TRUE(h.SetInput(on_button ? "1 touch began 210 205" : "1 touch began 600 205"));
        h.Step(3); // began, then stationary
        // A touch the button has taken disappears from the game's count and turns up among the
        // claimed touches instead.
        EXPECT_EQ(Input::TouchCount(), on_button ? 0 : 1) << (on_button ? "on the button" : "beside it");
        EXPECT_EQ(h.Get<Button>("Canvas/Play")->IsPressed(), on_button);
        EXPECT_EQ(Input::ClaimedTouches().size(), on_button ? 1u : 0u);
    }
}

TEST(ButtonTouch, PointerOverUiAnswersForActiveButtonsOnly) {
    Harness h;
    ASSERT_TRUE(h.LoadText(SCENE));
    EXPECT_TRUE(EventSystem::IsPointerOverUi({200, 200}));
    // x = 260 is 10 pixels beyond the button's right edge.
    EXPECT_FALSE(EventSystem::IsPointerOverUi({260, 200}));
    h.Find("Canvas/Play")->SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUi({200, 200}));
}

TEST(ButtonTouch, TheButtonOnTopTakesThePress) {
    Recorder::Clear();
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "Back", "id": "back", "components": [{"type": "Probe", "m_label": "back"}]},
        {"name": "Front", "id": "front", "components": [{"type": "Probe", "m_label": "front"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Under", "position": [200, 200], "components": [{"type": "Image"},
                {"type": "Button", "m_on_click": [{"target": "back", "operation": "Ping"}]}]},
            {"name": "Over", "position": [220, 200], "components": [{"type": "Image"},
                {"type": "Button", "m_on_click": [{"target": "front", "operation": "Ping"}]}]}
        ]}
    ]})"));
    // The first tap, at x = 210, lies on both buttons, and Over wins as the later sibling. The
    // second, at 160, is 60 pixels from Over's centre and reaches Under alone.
    ASSERT_TRUE(h.SetInput(
        "1 touch began 210 200\n2 touch ended 210 200\n4 touch began 160 200\n5 touch ended 160 200"));
    h.Step(7);
    EXPECT_EQ(Count("front"), 1) << Recorder::Joined();
    // If the first tap also went through to the button beneath, this count would be 2.
    EXPECT_EQ(Count("back"), 1) << Recorder::Joined();
}

TEST(ButtonData, WithoutAnImageItWarnsAndCannotBePressed) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "Bare", "position": [200, 200], "components": [{"type": "Button"}]}]}]})"));
    // The warning must already be there after loading, since no step has run.
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "Render: Button on 'Canvas/Bare' has no Image"))
        << h.log().Dump();
    EXPECT_FALSE(EventSystem::IsPointerOverUi({200, 200}));
}
} // namespace
