#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Platform/App/InputRecorder.h"
#include "Platform/App/InputScript.h"
#include "Platform/App/TouchDelivery.h"
#include "Platform/Input/TouchTracker.h"

namespace {
using Frame = std::vector<Touch>;

struct Seen {
    std::vector<Frame> touches;
    std::vector<bool> escape_held;
};

// What the game reads frame by frame while the script plays.
Seen Replay(const std::string& text, size_t frames) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(script.Parse(text, "recorded.txt", error)) << error << "\n" << text;
    Input::Reset();
    Seen seen;
    for (size_t frame = 0; frame < frames; ++frame) {
        Input::BeginFrame();
        TouchDelivery::Deliver(script.Apply(static_cast<long>(frame)));
        Frame touches;
        for (int i = 0; i < Input::TouchCount(); ++i)
            touches.push_back(Input::GetTouch(i));
        seen.touches.push_back(touches);
        seen.escape_held.push_back(Input::GetKey(KeyCode::Escape));
    }
    return seen;
}

// A session of two fingers and a key, made by the same tracker the window uses: the first finger
// drags with fractional positions, lifts, taps down and up within one frame; a second finger
// touches meanwhile (the script has one finger, so it is left out); escape goes down and up.
TEST(InputRecorder, TheRecordedScriptReplaysTheFirstFingerAndTheKeysFrameForFrame) {
    TouchTracker tracker;
    std::ostringstream out;
    InputRecorder recorder(out);
    Input::Reset();
    std::vector<Frame> given;
    const auto frame = [&](long number, auto&& events) {
        Input::BeginFrame();
        events();
        given.push_back(tracker.NextFrame());
        recorder.Record(number, given.back());
    };
    const auto nothing = [] {};
    frame(0, nothing);
    frame(1, [&] { tracker.Down(7, {400.25f, 300.5f}); });
    frame(2, [&] {
        tracker.Move(7, {380.125f, 290.0f});
        tracker.Down(8, {10, 10});
    });
    frame(3, nothing);
    frame(4, [&] {
        tracker.Up(7, {371.0f, 289.75f});
        Input::SetKey(KeyCode::Escape, true);
    });
    frame(5, [&] {
        tracker.Down(9, {50, 60});
        tracker.Up(9, {50, 60});
    });
    frame(6, [&] {
        Input::SetKey(KeyCode::Escape, false);
        tracker.Up(8, {10, 10});
    });
    frame(7, nothing);
    frame(8, nothing);

    const Seen seen = Replay(out.str(), given.size());
    for (size_t f = 0; f < given.size(); ++f) {
        Frame first;
        for (Touch t : given[f])
            if (t.finger_id != 8)
                first.push_back({0, t.position, t.phase});
        ASSERT_EQ(seen.touches[f].size(), first.size()) << "frame " << f << "\n" << out.str();
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(seen.touches[f][i].phase, first[i].phase) << "frame " << f;
            EXPECT_EQ(seen.touches[f][i].position.x, first[i].position.x) << "frame " << f;
            EXPECT_EQ(seen.touches[f][i].position.y, first[i].position.y) << "frame " << f;
        }
    }
    EXPECT_EQ(seen.escape_held,
              (std::vector<bool>{false, false, false, false, true, true, false, false, false}));
}
} // namespace
