/*
 * Feeds hand-built SDL events to an SdlInputMapper and checks both places where the results
 * appear: touches are returned by NextFrame, while keys, controller buttons and the left stick are
 * read back through the static Input class. The touch tests pass one frame's events to Handle and
 * then call NextFrame, so each expected frame builds on the fingers the mapper still remembers.
 * The key tests call Input::BeginFrame where a new frame matters, because key-down and key-up last
 * for one frame. Input outlives a single test, so the tests that read it reset it before feeding
 * events.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Platform/Input/Input.h"
#include "Platform/Input/Letterbox.h"
#include "Platform/Input/SdlInputMapper.h"

namespace {
// The which argument matters because SDL also makes mouse events out of finger touches and marks
// them with SDL_TOUCH_MOUSEID. The default 0 stands for a real mouse, whose left button counts as
// a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// Carries only a position, so whether the motion is a drag must come from a press the mapper has
// already handled.
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window from its top left corner, not as pixels:
// 0.5, 0.25 in a 1280 by 720 window is pixel 640, 180.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// The controller is named by its joystick instance id, the same id that Button and Removed use, so
// that a removal can be matched to what that controller held.
SDL_Event Axis(SDL_JoystickID controller, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = controller;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}
SDL_Event Button(Uint32 type, SDL_JoystickID controller, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = controller;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}
// For a removal SDL puts the instance id in cdevice.which, whereas for a newly added controller
// the same field holds a device index.
SDL_Event Removed(SDL_JoystickID controller) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = controller;
    return e;
}
// Fills in the scancode and leaves the layout-dependent key symbol alone, since keys are mapped by
// their position on the keyboard. A non-zero repeat marks an event sent because the key is still
// held.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

// Finger 0 is the mouse. SDL fingers get the lowest free number from 1 whatever their SDL id: 77
// becomes 1 and 88 becomes 2, and once 77 has lifted, 99 becomes 1 again. Positions are in pixels
// of the 1280 by 720 screen, with y counted from the bottom.
struct Expected {
    int finger;
    TouchPhase phase;
    float x, y;
};
struct Frame {
    std::vector<SDL_Event> events;
    std::vector<Expected> touches; // by finger number
};
// The frames of a case run in order on one mapper, so a frame with no events still tests
// something: a held finger must be reported as Stationary, and a lifted one must be gone.
struct MappingCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    Vector2 window;
    std::vector<Frame> frames;
};

class TouchMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(TouchMapping, BuildsEachFramesTouchesInScreenPixelsFromTheBottom) {
    const MappingCase& c = GetParam();
    // The first size is the screen the touches are reported in and the second is the window the
    // events come from. When their shapes differ, the picture is centred between bars.
    const Letterbox window({1280, 720}, c.window);
    SdlInputMapper mapper;
    for (size_t f = 0; f < c.frames.size(); ++f) {
        for (const SDL_Event& e : c.frames[f].events)
            mapper.Handle(e, window);
        // Called once for each frame, even an empty one, because it also moves the mapper on: a
        // phase held back from this frame comes out of the next call.
        std::vector<Touch> touches = mapper.NextFrame();
        // The order of the returned touches is not part of what is tested, so they are put in
        // finger order to line up with the expected list.
        std::sort(touches.begin(), touches.end(),
                  [](const Touch& a, const Touch& b) { return a.finger_id < b.finger_id; });
        const std::vector<Expected>& expected = c.frames[f].touches;
        // Has to be an ASSERT, since the loop below indexes both lists by the same number.
        ASSERT_EQ(touches.size(), expected.size()) << "frame " << f;
        for (size_t i = 0; i < touches.size(); ++i) {
            EXPECT_EQ(touches[i].finger_id, expected[i].finger) << "frame " << f;
            EXPECT_EQ(touches[i].phase, expected[i].phase)
                << "frame " << f << " finger " << expected[i].finger;
            EXPECT_NEAR(touches[i].position.x, expected[i].x, 1e-3f) << "frame " << f;
            EXPECT_NEAR(touches[i].position.y, expected[i].y, 1e-3f) << "frame " << f;
        }
    }
}

using P = TouchPhase;
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchMapping,
    ::testing::Values(
        MappingCase{"MouseDragAndRelease",
                    {1280, 720},
                    {{{MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20)}, {{0, P::Began, 100, 700}}},
                     {{MouseMotion(120, 20)}, {{0, P::Moved, 120, 700}}},
                     {{}, {{0, P::Stationary, 120, 700}}},
                     {{MouseMotion(120, 20)}, {{0, P::Stationary, 120, 700}}},
                     {{MouseButton(SDL_MOUSEBUTTONUP, 130, 30)}, {{0, P::Ended, 130, 690}}},
                     {{}, {}}}},
        MappingCase{"ClickInOneFrameEndsInTheNext",
                    {1280, 720},
                    {{{MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), MouseButton(SDL_MOUSEBUTTONUP, 5, 5)},
                      {{0, P::Began, 5, 715}}},
                     {{}, {{0, P::Ended, 5, 715}}},
                     {{}, {}}}},
        MappingCase{"ReleaseAndPressInOneFrameEndsThenBeginsInTheNext",
                    {1280, 720},
                    {{{MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20)}, {{0, P::Began, 100, 700}}},
                     {{MouseButton(SDL_MOUSEBUTTONUP, 110, 20), MouseButton(SDL_MOUSEBUTTONDOWN, 300, 20),
                       MouseMotion(310, 20)},
                      {{0, P::Ended, 110, 700}}},
                     {{}, {{0, P::Began, 310, 700}}},
                     {{}, {{0, P::Stationary, 310, 700}}}}},
        MappingCase{"AFingerLandingAsOneLiftsKeepsTheLiftThoughItGetsItsNumber",
                    {1280, 720},
                    {{{Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)}, {{1, P::Began, 640, 540}}},
                     {{Finger(SDL_FINGERUP, 77, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 88, 0.25f, 0.5f),
                       Finger(SDL_FINGERUP, 88, 0.25f, 0.5f)},
                      {{1, P::Ended, 640, 540}}},
                     {{}, {{1, P::Began, 320, 360}}},
                     {{}, {{1, P::Ended, 320, 360}}},
                     {{}, {}}}},
        MappingCase{"MotionWithoutTheButtonIsNoTouch", {1280, 720}, {{{MouseMotion(50, 50)}, {}}}},
        MappingCase{"OtherButtonsAreNoTouch",
                    {1280, 720},
                    {{{MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT)}, {}}}},
        MappingCase{"MouseMadeUpFromFingersIsIgnored",
                    {1280, 720},
                    {{{MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}, {}}}},
        MappingCase{"FingersTakeTheLowestFreeNumberFromOne",
                    {1280, 720},
                    {{{Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)}, {{1, P::Began, 640, 540}}},
                     {{Finger(SDL_FINGERDOWN, 88, 0.25f, 0.5f)},
                      {{1, P::Stationary, 640, 540}, {2, P::Began, 320, 360}}},
                     {{Finger(SDL_FINGERMOTION, 88, 0.5f, 0.5f), Finger(SDL_FINGERUP, 77, 0.5f, 0.25f)},
                      {{1, P::Ended, 640, 540}, {2, P::Moved, 640, 360}}},
                     {{Finger(SDL_FINGERDOWN, 99, 0.0f, 0.0f)},
                      {{1, P::Began, 0, 720}, {2, P::Stationary, 640, 360}}}}},
        MappingCase{"LetterboxedWindowMapsIntoTheScreen",
                    {1000, 1000},
                    {{{MouseButton(SDL_MOUSEBUTTONDOWN, 500, 500)}, {{0, P::Began, 640, 360}}},
                     {{MouseMotion(0, 218)}, {{0, P::Moved, 0, 720.96f}}},
                     {{Finger(SDL_FINGERDOWN, 5, 0.5f, 0.78125f)},
                      {{0, P::Stationary, 0, 720.96f}, {1, P::Began, 640, 0}}}}}),
    [](const auto& test) { return std::string(test.param.name); });

// Covers the mouse and a finger together, as both must be cancelled. Canceled is reported for one
// frame, after which the touches are gone.
TEST(TouchMapping, LosingTheFocusCancelsEveryFinger) {
    const Letterbox window({1280, 720}, {1280, 720});
    SdlInputMapper mapper;
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), window);
    mapper.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), window);
    // Lets both touches report Began first, so that the cancel meets touches already under way.
    mapper.NextFrame();
    mapper.CancelAll();
    const std::vector<Touch> touches = mapper.NextFrame();
    ASSERT_EQ(touches.size(), 2u);
    for (const Touch& t : touches)
        EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_TRUE(mapper.NextFrame().empty());
    // No button-up event has arrived, so the mapper must have forgotten the press by itself;
    // otherwise this motion would bring finger 0 back.
    mapper.Handle(MouseMotion(20, 20), window);
    EXPECT_TRUE(mapper.NextFrame().empty()) << "the cancelled mouse press no longer drags";
}

struct KeyCase {
    SDL_Scancode scancode;
    KeyCode key;
};

TEST(KeyMapping, EscapeAndBackAreEscapeAndTheGameKeysMapByPosition) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
        {SDL_SCANCODE_W, KeyCode::W},
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_S, KeyCode::S},
        {SDL_SCANCODE_D, KeyCode::D},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_X, KeyCode::X},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_F3, KeyCode::F3},
        {SDL_SCANCODE_F1, KeyCode::None},
    };
    const Letterbox window({1280, 720}, {1280, 720});
    // Each mapped key goes through a press in one frame and a release in the next. F1 stands for
    // the keys without a mapping: KeyFor gives None, and there is nothing to look up in Input.
    for (const KeyCase& c : cases) {
        EXPECT_EQ(SdlInputMapper::KeyFor(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
        if (c.key == KeyCode::None)
            continue;
        // Two scancodes share KeyCode::Escape, so state left by one case could hide a failure in
        // the next. The mapper is new for each case for the same reason.
        Input::Reset();
        SdlInputMapper mapper;
        Input::BeginFrame();
        mapper.Handle(Key(SDL_KEYDOWN, c.scancode), window);
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetScancodeName(c.scancode);
        // Starts a second frame, so the key-up seen below belongs to the release alone and not to
        // the frame of the press.
        Input::BeginFrame();
        mapper.Handle(Key(SDL_KEYUP, c.scancode), window);
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetScancodeName(c.scancode);
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

// Also fixes the signs of the axes: right is +1 on Horizontal and down is -1 on Vertical.
TEST(KeyMapping, HeldKeysDriveTheAxesAndRepeatsAreNoNewPress) {
    Input::Reset();
    const Letterbox window({1280, 720}, {1280, 720});
    SdlInputMapper mapper;
    Input::BeginFrame();
    mapper.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_D), window);
    mapper.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_DOWN), window);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    Input::BeginFrame();
    // The frame is new and D was never released, so a repeat taken for a press would make
    // GetKeyDown true again here.
    mapper.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_D, 1), window);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
    Input::Reset();
}
// Horizontal and vertical are the expected Input axes, where up is positive. The sign of y
// therefore turns over between the two halves of a case.
struct StickCase {
    const char* name;
    Sint16 x, y; // SDL's axis values, y growing downward
    float horizontal, vertical;
};

class StickMapping : public ::testing::TestWithParam<StickCase> {};

// Input::BeginFrame is not needed here, because an axis is a level that is read as it stands and
// not an edge tied to a frame.
TEST_P(StickMapping, TheLeftStickDrivesTheAxesPastItsDeadZoneWithUpPositive) {
    const StickCase& c = GetParam();
    Input::Reset();
    const Letterbox window({1280, 720}, {1280, 720});
    SdlInputMapper mapper;
    mapper.Handle(Axis(3, SDL_CONTROLLER_AXIS_LEFTX, c.x), window);
    mapper.Handle(Axis(3, SDL_CONTROLLER_AXIS_LEFTY, c.y), window);
    // Sent last and at full deflection, so a mapper that mixed up the two sticks would spoil the
    // Centre case.
    mapper.Handle(Axis(3, SDL_CONTROLLER_AXIS_RIGHTX, 32767), window); // the right stick steers nothing
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.horizontal, 1e-3f);
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), c.vertical, 1e-3f);
    Input::Reset();
}

// The range past the dead zone is stretched to run from 0 to 1, so there is no jump at its edge.
// With a dead zone of about 8191, 20479 gives (20479 - 8191) / (32767 - 8191) = 12288 / 24576 =
// 0.5. SDL's range is lopsided, which is why full up is -32768 and full right 32767.
INSTANTIATE_TEST_SUITE_P(
    Sticks, StickMapping,
    ::testing::Values(StickCase{"Centre", 0, 0, 0, 0}, StickCase{"WithinTheDeadZone", 8000, -8000, 0, 0},
                      StickCase{"FullRightAndUp", 32767, -32768, 1, 1},
                      StickCase{"HalfwayPastTheDeadZoneLeftAndDown", -20479, 20479, -0.5f, -0.5f}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ControllerMapping, ButtonsAreTheGameKeysAndAKeyHeldTwiceIsHeldUntilBothLetGo) {
    Input::Reset();
    const Letterbox window({1280, 720}, {1280, 720});
    SdlInputMapper mapper;
    const std::pair<SDL_GameControllerButton, KeyCode> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::X},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::LeftShift},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::Z},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
        {SDL_CONTROLLER_BUTTON_BACK, KeyCode::Escape},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
    };
    // Press and release fall in the same frame: GetKeyDown must see the press, and GetKey must be
    // false straight after the release. Letting go each time also gives Back a fresh press of
    // Escape after Start.
    for (const auto& [button, key] : buttons) {
        Input::BeginFrame();
        mapper.Handle(Button(SDL_CONTROLLERBUTTONDOWN, 1, button), window);
        EXPECT_TRUE(Input::GetKeyDown(key)) << SDL_GameControllerGetStringForButton(button);
        mapper.Handle(Button(SDL_CONTROLLERBUTTONUP, 1, button), window);
        EXPECT_FALSE(Input::GetKey(key)) << SDL_GameControllerGetStringForButton(button);
    }
    EXPECT_EQ(SdlInputMapper::KeyForButton(SDL_CONTROLLER_BUTTON_LEFTSTICK), KeyCode::None);

    // The space bar and button A, and the D-pad's left against the left arrow key.
    mapper.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), window);
    // Space now has two holders. Releasing the keyboard's must leave the key held, and only when
    // button A goes up as well may it be released.
    mapper.Handle(Button(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_A), window);
    mapper.Handle(Key(SDL_KEYUP, SDL_SCANCODE_SPACE), window);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    mapper.Handle(Button(SDL_CONTROLLERBUTTONUP, 1, SDL_CONTROLLER_BUTTON_A), window);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Input::Reset();
}

// The stick and a key are not added together: a held left arrow gives -1 against a stick pushed
// fully right, not 0.
TEST(ControllerMapping, KeysOverruleTheStickAndAControllerThatGoesReleasesAllItHeld) {
    Input::Reset();
    const Letterbox window({1280, 720}, {1280, 720});
    SdlInputMapper mapper;
    mapper.Handle(Axis(2, SDL_CONTROLLER_AXIS_LEFTX, 32767), window);
    mapper.Handle(Button(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_A), window);
    mapper.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), window);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // No new axis event follows, so the return to 1 shows that the mapper kept the stick's value
    // while the key overruled it.
    mapper.Handle(Key(SDL_KEYUP, SDL_SCANCODE_LEFT), window);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Input::BeginFrame();
    // No button-up or axis event comes before the removal, so the mapper itself must centre the
    // stick and release Space. The release has to look like a normal one, with GetKeyUp true in
    // this frame.
    mapper.Handle(Removed(2), window);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Input::Reset();
}
} // namespace
