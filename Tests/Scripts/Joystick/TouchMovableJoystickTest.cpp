/*
 * Plays scripted touches into a joystick scene and checks the drag state, the two display objects,
 * the deflection and what the receivers are told. A test loads a Layout, plays a script whose
 * lines begin with a frame number, and steps the harness, where a physics tick measures the stick
 * before the frame tick reads the finger. Two receivers append to one shared log, which also keeps
 * the joystick's state at the moment of the call. The log and the joystick's input switch are
 * static, so the fixture resets both before a test runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Platform/App/DumpWriter.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Scripts/Joystick/TouchJoystickLegs.h"
#include "Tests/Support/Harness.h"

namespace {
constexpr float STEP = 0.02f; // one physics step, before the frame tick, in every frame

// One call as a receiver got it, with the joystick's state copied at that moment, because by the
// time a test looks the state has moved on.
struct Heard {
    std::string receiver;
    bool ended; // OnTouchEnded, else UpdateRotation
    Vector2 direction;
    long frame;
    // The joystick as the receiver found it: still dragging, a display shown, its deflection.
    bool touching = false;
    bool shown = false;
    Vector2 deflection;
};
// Shared by both receivers, so the entries also show the order in which a and b were told. It
// outlives a scene, which is why SetUp clears it.
std::vector<Heard>& Log() {
    static std::vector<Heard> heard;
    return heard;
}

class JoystickTestReceiver : public Component, public IJoystickInputReceiver {
    DECLARE_COMPONENT(JoystickTestReceiver);

public:
    std::string m_label;
    void UpdateRotation(Vector2 direction) override { Hear(false, direction); }
    void OnTouchEnded(Vector2 direction) override { Hear(true, direction); }

private:
    void Hear(bool ended, Vector2 direction);
};
REGISTER_COMPONENT(JoystickTestReceiver) {
    r.Field("m_label", &JoystickTestReceiver::m_label);
}

// Opens the protected state to the tests; adds nothing to the behaviour.
class OpenJoystick : public TouchJoystickLegs {
    DECLARE_COMPONENT(OpenJoystick);

public:
    bool IsTouching() const { return m_is_touching; }
    // The qualified name reaches the base class's method; a plain Magnitude() would call this one
    // again without end.
    float Magnitude() const { return TouchMovableJoystick::Magnitude(); }
    Vector3 DirectionMagnitude() const { return TouchMovableJoystick::DirectionMagnitude(); }
};
REGISTER_COMPONENT(OpenJoystick) {
    r.Base<TouchJoystickLegs>();
}

// Defined down here because it looks the joystick up by the type OpenJoystick, which has to be
// complete first.
void JoystickTestReceiver::Hear(bool ended, Vector2 direction) {
    const auto* joystick = Scene::FindFirstObjectByType<OpenJoystick>();
    // True when at least one of the two displays is on, so a false value proves that both were
    // already hidden.
    const bool shown = World::Current().FindByPath("Stick")->ActiveSelf() ||
                       World::Current().FindByPath("Background")->ActiveSelf();
    Log().push_back({m_label, ended, direction, Time::FrameCount(), joystick->IsTouching(), shown,
                     Vector2(joystick->Horizontal(), joystick->Vertical())});
}

// The area strings are JSON arrays in fractions of the screen. Despite the name of the field that
// area_corner is written to, it is the top left corner: the x fraction runs from the left and the
// y fraction from the top. The defaults cover the whole screen.
struct Layout {
    bool movable = true;
    const char* area_corner = "[0, 0]";
    const char* area_size = "[1, 1]";
};

// Both displays start inactive, so finding one active proves that a drag switched it on. The
// listener list has "plain", an object without a receiver, between a and b on purpose.
std::string SceneText(const Layout& s) {
    return std::string(R"({"objects": [
        {"name": "Stick", "id": "stick", "active": false},
        {"name": "Background", "id": "bg", "active": false},
        {"name": "A", "id": "a", "components": [{"type": "JoystickTestReceiver", "m_label": "a"}]},
        {"name": "Plain", "id": "plain"},
        {"name": "B", "id": "b", "components": [{"type": "JoystickTestReceiver", "m_label": "b"}]},
        {"name": "Joystick", "components": [{"type": "OpenJoystick",
            "m_is_movable": )") +
           (s.movable ? "true" : "false") + R"(,
            "m_display_joystick_stick": "stick", "m_display_joystick_background": "bg",
            "m_touchable_area_center_normalized": )" +
           s.area_corner + R"(,
            "m_touchable_area_width_heigh_normalized": )" +
           s.area_size + R"(,
            "m_input_listeners_objects": ["a", "plain", "b"]}]}
    ]})";
}

class TouchJoystick : public ::testing::Test {
protected:
    void SetUp() override {
        TouchMovableJoystick::ToggleInput(true);
        Log().clear();
    }
    // Repeated after the test because some tests switch input off, and an assertion that fails
    // before they switch it on again would leave it off for whatever runs next in the process.
    void TearDown() override { TouchMovableJoystick::ToggleInput(true); }

    void Load(const Layout& layout = {}) {
        ASSERT_TRUE(h.LoadText(SceneText(layout))) << h.log().Dump();
        joystick = h.Get<OpenJoystick>("Joystick");
    }
    // Frames count from 0, so frames = 3 runs 0, 1 and 2. Script lines for later frames stay
    // waiting, and a test can check the state in between and then go on with h.Step.
    void Play(const std::string& script, int frames) {
        ASSERT_TRUE(h.SetInput(script));
        h.Step(frames, STEP);
    }
    // What receiver a heard, in order.
    std::vector<Heard> HeardBy(const std::string& receiver) const {
        std::vector<Heard> out;
        for (const Heard& e : Log())
            if (e.receiver == receiver)
                out.push_back(e);
        return out;
    }
    // Reads receiver a alone; b is told the same things and would double the entries.
    std::vector<Heard> Releases() const {
        std::vector<Heard> out;
        for (const Heard& e : HeardBy("a"))
            if (e.ended)
                out.push_back(e);
        return out;
    }
    Vector3 At(const char* path) { return h.Find(path)->Position(); }
    bool Shown(const char* path) { return h.Find(path)->ActiveSelf(); }

    Harness h;
    OpenJoystick* joystick = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Area: x from 320 to 640, rows 360 to 540 counted down from the top of the 720-pixel screen,
// that is y from 180 (out) to 360 (in) counted up.
struct AreaCase {
    const char* name;
    float x, y;
    bool starts_drag;
};

class TouchableArea : public TouchJoystick, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(TouchableArea, BeganTouchStartsADragOnlyInside) {
    Load({true, "[0.25, 0.5]", "[0.25, 0.25]"});
    const AreaCase& c = GetParam();
    // A single frame is enough: the displays are switched on and placed in the same frame tick
    // that reads the touch.
    Play("0 touch began " + std::to_string(c.x) + " " + std::to_string(c.y), 1);
    EXPECT_EQ(joystick->IsTouching(), c.starts_drag);
    EXPECT_EQ(Shown("Stick"), c.starts_drag);
    EXPECT_EQ(Shown("Background"), c.starts_drag);
    if (c.starts_drag) {
        EXPECT_EQ(At("Stick"), Vector3(c.x, c.y, 0));
        EXPECT_EQ(At("Background"), Vector3(c.x, c.y, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, TouchableArea,
    ::testing::Values(AreaCase{"LeftEdge", 320, 300, true}, AreaCase{"TopEdge", 400, 360, true},
                      AreaCase{"RightEdge", 640, 300, false}, AreaCase{"BottomEdge", 400, 180, false},
                      AreaCase{"JustInsideBottomRight", 639.5f, 180.5f, true},
                      AreaCase{"LeftOfArea", 319.5f, 300, false}, AreaCase{"AboveArea", 400, 360.5f, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(TouchJoystick, AreaIsMeasuredOnceAtCreation) {
    Load({true, "[0.5, 0]", "[0.5, 1]"});
    // The area was measured on a 1280-pixel screen. Measured again at 640 pixels it would span x
    // 320 to 640, so the touch at 500 would start a drag and the one at 700 would not, the reverse
    // of what is expected.
    Input::SetScreenSize(640, 360); // the area stays x 640..1280
    Play("0 touch began 500 100\n"
         "1 touch ended 500 100\n"
         "2 touch began 700 100",
         3);
    EXPECT_TRUE(joystick->IsTouching());
    EXPECT_EQ(At("Stick"), Vector3(700, 100, 0));
}

TEST_F(TouchJoystick, ReceiversHearTheDirectionOfTheLastPhysicsTickMeasuredFromAnEarlierFrame) {
    Load();
    // Each frame runs its physics tick (which measures the stick) before its frame tick (which
    // records the finger and hands on the direction).
    Play("0 touch began 100 100\n"
         "1 touch moved 200 100\n" // tick of frame 1 measured the began position: zero
         "2 touch moved 200 300\n" // tick of frame 2 measured (200, 100)
         "3 touch moved 200 310\n" // tick of frame 3 measured (200, 300)
         "4 touch ended 0 0",      // releases with what frame 3 handed on
         5);
    const std::vector<Heard> a = HeardBy("a");
    // Frames 1, 2 and 3 hand on a rotation and frame 4 the release; the began frame itself tells
    // the receivers nothing.
    ASSERT_EQ(a.size(), 4u);
    ExpectNear(a[0].direction, {0, 0});
    ExpectNear(a[1].direction, {1, 0});
    ExpectNear(a[2].direction, Vector2(100, 200).Normalized());
    EXPECT_EQ(a[2].frame, 3);
    EXPECT_TRUE(a[3].ended);
    // By now the tick of frame 4 has seen the finger at (200, 310), a steeper direction that the
    // tolerance of ExpectNear would tell apart from this one.
    ExpectNear(a[3].direction, Vector2(100, 200).Normalized());
}

TEST_F(TouchJoystick, ReceiversAreToldInListOrderAndObjectsWithoutOneAreSkipped) {
    Load();
    // Frame 1 has no script line: a finger that rests inside a drag still produces a rotation,
    // which gives the first two entries.
    Play("0 touch began 100 100\n"
         "2 touch ended 100 100",
         3);
    std::vector<std::string> order;
    for (const Heard& e : Log())
        order.push_back(e.receiver + (e.ended ? ".ended" : ".rotation"));
    EXPECT_EQ(order, (std::vector<std::string>{"a.rotation", "b.rotation", "a.ended", "b.ended"}));
}

TEST_F(TouchJoystick, ReleaseClearsTheDragHidesTheDisplaysAndResetsTheDeflection) {
    Load();
    Play("0 touch began 100 100\n"
         "1 touch moved 160 100\n"
         "3 touch ended 160 100",
         3);
    // The finger is 60 pixels from where it landed and full deflection is reached at 120, so the
    // axis reads 60 / 120 = 0.5.
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.5f);
    h.Step(1, STEP);
    EXPECT_FALSE(joystick->IsTouching());
    EXPECT_FALSE(Shown("Stick"));
    EXPECT_FALSE(Shown("Background"));
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    EXPECT_EQ(joystick->Direction(), Vector2());
    // The release carries the last direction handed on, although the joystick's own direction has
    // been set back to zero.
    ExpectNear(Releases().back().direction, {1, 0});
}

TEST_F(TouchJoystick, ReceiversHearTheReleaseOnlyAfterTheDragEndedAndTheDisplaysWentOut) {
    Load();
    Play("0 touch began 100 100\n"
         "1 touch moved 160 100\n"
         "3 touch ended 160 100",
         4);
    const std::vector<Heard> a = HeardBy("a");
    ASSERT_EQ(a.size(), 3u);
    // The rotation just before the release saw an open drag and lit displays, so the false values
    // below are a change made before the receivers were called.
    EXPECT_TRUE(a[1].touching);
    EXPECT_TRUE(a[1].shown);
    EXPECT_TRUE(a[2].ended);
    EXPECT_FALSE(a[2].touching);
    EXPECT_FALSE(a[2].shown);
    EXPECT_EQ(a[2].deflection, Vector2());
    EXPECT_EQ(HeardBy("b").back().deflection, Vector2());
}

TEST_F(TouchJoystick, TapBeforeAnyDragReleasesZeroAndALaterTapRepeatsTheLastDrag) {
    Load();
    // The move in frame 4 is measured by the tick of frame 5 and handed on in that frame, so the
    // release has to wait until frame 6 to carry (0, -1). The tap in frames 8 and 9 has no such
    // frame between its two touches, and the older direction stands.
    Play("0 touch began 100 100\n"
         "1 touch ended 100 100\n"
         "3 touch began 100 100\n"
         "4 touch moved 100 40\n"
         "6 touch ended 100 40\n"
         "8 touch began 500 500\n"
         "9 touch ended 500 500",
         10);
    const std::vector<Heard> releases = Releases();
    ASSERT_EQ(releases.size(), 3u);
    ExpectNear(releases[0].direction, {0, 0});
    ExpectNear(releases[1].direction, {0, -1});
    ExpectNear(releases[2].direction, {0, -1});
}

TEST_F(TouchJoystick, StillTouchOutsideTheAreaHandsZeroEveryFrameAndReleasesZero) {
    Load({true, "[0, 0]", "[0.5, 1]"});
    Play("0 touch began 100 100\n"
         "1 touch moved 100 40\n"
         "3 touch ended 100 40\n"
         "5 touch began 900 100\n" // outside, then still for frames 6 and 7
         "8 touch ended 900 100",
         9);
    const std::vector<Heard> a = HeardBy("a");
    // Frames 1 and 2 are rotations of the first drag and frame 3 is its release; frames 6 and 7
    // come from the resting finger outside, and frame 8 is its release. The zeros handed on in 6
    // and 7 replace the first drag's direction, hence the zero at the end.
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[3].frame, 6);
    ExpectNear(a[3].direction, {0, 0});
    EXPECT_EQ(a[4].frame, 7);
    ExpectNear(a[4].direction, {0, 0});
    EXPECT_TRUE(a[5].ended);
    ExpectNear(a[5].direction, {0, 0});
    EXPECT_FALSE(Shown("Stick"));
}

TEST_F(TouchJoystick, MovingTouchOutsideTheAreaReleasesThePreviousDragDirection) {
    Load({true, "[0, 0]", "[0.5, 1]"});
    // Unlike a resting finger outside the area, a moving one hands nothing on. Frames 6 and 7
    // therefore leave the stored direction alone, and the release in frame 8 repeats the (1, 0) of
    // the first drag.
    Play("0 touch began 100 100\n"
         "1 touch moved 160 100\n"
         "3 touch ended 160 100\n"
         "5 touch began 900 100\n"
         "6 touch moved 950 100\n"
         "7 touch moved 1000 150\n"
         "8 touch ended 1000 150",
         9);
    const std::vector<Heard> a = HeardBy("a");
    ASSERT_EQ(a.size(), 4u); // two rotations of the first drag, its release, the outside release
    EXPECT_EQ(a[3].frame, 8);
    EXPECT_TRUE(a[3].ended);
    ExpectNear(a[3].direction, {1, 0});
}

TEST_F(TouchJoystick, CancelledTouchNeitherEndsNorUpdatesTheDrag) {
    Load();
    Play("0 touch began 100 100\n"
         "1 touch moved 160 100\n"
         "3 touch cancelled 160 100",
         5);
    EXPECT_TRUE(joystick->IsTouching());
    EXPECT_TRUE(Releases().empty());
    // The rotations of frames 1 and 2; the cancelled touch in frame 3 and the empty frame 4 add
    // none.
    EXPECT_EQ(HeardBy("a").size(), 2u);
}

TEST_F(TouchJoystick, BeganTouchWhileDraggingRestartsTheDragThere) {
    Load();
    Play("0 touch began 100 100\n"
         "1 touch moved 300 100\n"
         "3 touch began 600 400",
         5);
    EXPECT_TRUE(joystick->IsTouching());
    EXPECT_EQ(At("Background"), Vector3(600, 400, 0));
    // The tick of frame 4 measures stick and background both at (600, 400), so nothing is left of
    // the earlier pull to the right.
    EXPECT_EQ(joystick->Direction(), Vector2());
}

TEST_F(TouchJoystick, AFingerLiftedAndOneLandingInOneFrameReleaseTheDragThenStartTheNext) {
    Load();
    // Two touches share frame 3 and are handled in script order. Were the landing taken first, the
    // lift would end the new drag and the joystick would not be touching at the end.
    Play("0 touch began 100 100\n"
         "1 touch moved 160 100\n"
         "3 touch ended 160 100\n"
         "3 touch began 600 400",
         5);
    const std::vector<Heard> releases = Releases();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].frame, 3);
    ExpectNear(releases[0].direction, {1, 0});
    EXPECT_TRUE(joystick->IsTouching());
    EXPECT_EQ(At("Background"), Vector3(600, 400, 0));
}

TEST_F(TouchJoystick, FixedStickIsHeldOnTheCircleButMeasuresTheWholeOffset) {
    Load({false});
    Play("0 touch began 100 300\n"
         "1 touch moved 400 300",
         3);
    EXPECT_EQ(At("Background"), Vector3(100, 300, 0));
    // The finger is 300 pixels away, but the stick stops 120 pixels from the background: 100 + 120
    // = 220.
    EXPECT_EQ(At("Stick"), Vector3(220, 300, 0));
    EXPECT_EQ(joystick->Horizontal(), 1.0f);
    EXPECT_EQ(joystick->Vertical(), 0.0f);
    EXPECT_EQ(joystick->Direction(), Vector2(1, 0));
    // The axis is clamped to 1, while this value keeps the real offset: 300 / 120 = 2.5.
    EXPECT_FLOAT_EQ(joystick->DirectionMagnitude().x, 2.5f);
}

TEST_F(TouchJoystick, MovableBackgroundClosesFourPercentOfTheWholeDistancePerStep) {
    Load({true});
    Play("0 touch began 100 300\n"
         "1 touch moved 1100 300",
         3);
    // The tick of frame 2 is the first to see the 1000-pixel gap and closes 4% of it, 40 pixels.
    // Counting only the part beyond the 120-pixel limit would give 880 * 0.04 = 35.2 instead.
    EXPECT_NEAR(At("Background").x, 140.0f, 1e-3f);
    EXPECT_EQ(At("Stick"), Vector3(1100, 300, 0));
    h.Step(1, STEP); // 960 px apart now: 38.4 px more
    EXPECT_NEAR(At("Background").x, 178.4f, 1e-3f);
}

TEST_F(TouchJoystick, MovableBackgroundStaysWithinTheMaximumDistance) {
    Load({true});
    Play("0 touch began 100 300\n"
         "1 touch moved 220 300",
         4);
    // The finger is exactly 120 pixels away, which still counts as within the limit, so two ticks
    // leave the background where it was.
    EXPECT_EQ(At("Background"), Vector3(100, 300, 0));
    EXPECT_EQ(joystick->Horizontal(), 1.0f);
}

TEST_F(TouchJoystick, DiagonalAxesClampApartAndTheirLengthExceedsOne) {
    Load({false});
    Play("0 touch began 100 100\n"
         "1 touch moved 250 250",
         3);
    // Each axis is clamped by itself: 150 / 120 = 1.25 becomes 1 on both, and the length of (1, 1)
    // is the square root of 2.
    EXPECT_EQ(joystick->Horizontal(), 1.0f);
    EXPECT_EQ(joystick->Vertical(), 1.0f);
    EXPECT_NEAR(joystick->Magnitude(), std::sqrt(2.0f), 1e-5f);
}

TEST_F(TouchJoystick, InputOffMidDragHidesAndFreezesThenOnContinuesWithDisplaysHidden) {
    Load({true});
    Play("0 touch began 100 300\n"
         "1 touch moved 1100 300\n"
         "2 touch moved 1100 320\n"
         "3 touch moved 1100 340\n"
         "4 touch moved 1100 360\n"
         "5 touch ended 1100 360",
         2);
    const size_t heard_before = HeardBy("a").size();
    const Vector3 background = At("Background");
    const float horizontal = joystick->Horizontal();
    TouchMovableJoystick::ToggleInput(false);
    h.Step(2, STEP);
    EXPECT_FALSE(Shown("Stick"));
    EXPECT_FALSE(Shown("Background"));
    EXPECT_EQ(HeardBy("a").size(), heard_before);
    // The stick is already 1000 pixels away, so a tick that still ran with input off would have
    // pulled the background along.
    EXPECT_EQ(At("Background"), background);
    EXPECT_EQ(joystick->Horizontal(), horizontal);
    EXPECT_TRUE(joystick->IsTouching());

    TouchMovableJoystick::ToggleInput(true);
    h.Step(1, STEP); // frame 4: moved again
    EXPECT_EQ(HeardBy("a").size(), heard_before + 1);
    // Only the drag is taken up again. The displays stay hidden although the background moves once
    // more.
    EXPECT_FALSE(Shown("Stick"));
    EXPECT_NE(At("Background"), background);
    h.Step(1, STEP);
    EXPECT_FALSE(joystick->IsTouching());
    EXPECT_EQ(Releases().size(), 1u);
}

TEST_F(TouchJoystick, FingerLiftedWhileInputIsOffIsNoRelease) {
    Load();
    Play("0 touch began 100 100\n"
         "1 touch moved 160 100\n"
         "3 touch ended 160 100\n"
         "6 touch began 900 900\n" // outside the screen's rows: no drag, but its end releases
         "7 touch ended 900 900",
         3);
    TouchMovableJoystick::ToggleInput(false);
    h.Step(2, STEP);
    TouchMovableJoystick::ToggleInput(true);
    h.Step(1, STEP);
    // The lift in frame 3 fell into the two frames without input and was missed, so the drag and
    // its half deflection are still there in frame 5.
    EXPECT_TRUE(joystick->IsTouching());
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.5f);
    EXPECT_TRUE(Releases().empty());
    h.Step(2, STEP);
    EXPECT_FALSE(joystick->IsTouching());
    // The touch of frames 6 and 7 lands at y = 900 on a 720-pixel screen. It starts no drag, but
    // its end closes the old one, with the direction that drag last handed on.
    ASSERT_EQ(Releases().size(), 1u);
    ExpectNear(Releases()[0].direction, {1, 0});
}

TEST_F(TouchJoystick, InputSwitchIsADumpFlagAndOutlivesTheScene) {
    Load();
    TouchMovableJoystick::ToggleInput(false);
    // The new scene has no joystick at all, so the value read afterwards is held by the class and
    // not by an object.
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Other"}]})", "other"));
    h.Step(1, STEP);
    EXPECT_FALSE(TouchMovableJoystick::IsInputEnabled());
    EXPECT_EQ(DumpWriter::Snapshot(h.world(), 0)["inputEnabled"], false);
    TouchMovableJoystick::ToggleInput(true);
    EXPECT_EQ(DumpWriter::Snapshot(h.world(), 0)["inputEnabled"], true);
}
} // namespace
