/*
 * Runs coroutine sequences on components in a small scene and checks in which frame each part
 * resumes. The components write labels to the shared Recorder, the harness steps the world frame
 * by frame, and a test compares the joined text with the expected order. The fixture clears the
 * Recorder and steps frame 0 before a test starts anything, so the next step is frame 1. Other
 * tests cover stopping, owners that go inactive or are destroyed, and waits begun in a creation
 * hook.
 */
#include <gtest/gtest.h>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/Recorder.h"

namespace {
// Runs one of several scripted sequences and records each resumption with its frame.
class Runner : public Component {
    DECLARE_COMPONENT(Runner);

public:
    SequenceHandle handle;

    Sequence Waits(int kind, double seconds) {
        // Runs inside StartSequence, before any further step, so it carries the frame of the
        // start.
        Recorder::Add("begin@" + std::to_string(Time::FrameCount()));
        for (int i = 0; i < 2; ++i) {
            if (kind == 0)
                co_await NextFrame();
            else if (kind == 1)
                co_await EndOfFrame();
            else
                co_await Seconds(seconds);
            Recorder::Add("resume@" + std::to_string(Time::FrameCount()));
        }
    }
    Sequence Child(std::string name) {
        Recorder::Add(name + ".in");
        co_await NextFrame();
        Recorder::Add(name + ".out@" + std::to_string(Time::FrameCount()));
    }
    Sequence Parent() {
        co_await Child("first");
        co_await Child("second");
        Recorder::Add("parent.done@" + std::to_string(Time::FrameCount()));
    }
    Sequence StopsItself() {
        co_await NextFrame();
        Recorder::Add("before");
        // The caller must have stored the handle by now: the wait above lets StartSequence return
        // before this line runs. The stop takes hold at the next wait, so the rest of this step
        // still runs.
        StopSequence(handle);
        co_await NextFrame();
        Recorder::Add("after");
    }
    Sequence DeactivatesOwner() {
        co_await NextFrame();
        gameObject().SetActive(false);
        Recorder::Add("still running this step");
        co_await NextFrame();
        Recorder::Add("never");
    }
    Sequence Forever() {
        for (;;) {
            // From the second pass on this is awaited at the end of a frame, and must wait for the
            // next frame's end or the loop would spin within one frame.
            co_await EndOfFrame();
            Recorder::Add("tick");
        }
    }
};
REGISTER_COMPONENT(Runner) {}

// Waits a frame, or for the end of a frame, from its creation hook.
class CreationWaiter : public Component {
    DECLARE_COMPONENT(CreationWaiter);

public:
    std::string m_label;
    bool m_end_of_frame = false;
    void OnCreate() override { StartSequence(Wait(m_end_of_frame)); }

private:
    Sequence Wait(bool end_of_frame) {
        Recorder::Add(m_label + ".create");
        if (end_of_frame)
            co_await EndOfFrame();
        else
            co_await NextFrame();
        Recorder::Add(m_label + ".resume");
    }
};
// Both fields are registered so that a scene file can set them before OnCreate reads them.
REGISTER_COMPONENT(CreationWaiter) {
    r.Field("m_label", &CreationWaiter::m_label).Field("m_end_of_frame", &CreationWaiter::m_end_of_frame);
}

const char* SCENE = R"({"objects": [{"name": "R", "components": [{"type": "Runner"}]}]})";

class Sequences : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::Clear();
        ASSERT_TRUE(h.LoadText(SCENE));
        h.Step(); // frame 0
        runner = h.Get<Runner>("R");
    }
    Harness h;
    Runner* runner = nullptr;
};

struct WaitCase {
    const char* name;
    int kind;
    double seconds;
    float time_scale;
    const char* expected; // started after frame 0, stepped over frames 1..7 of 0.1 s
};

class Waits : public Sequences, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ResumeInTheRightFrame) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.time_scale);
    runner->handle = runner->StartSequence(runner->Waits(c.kind, c.seconds));
    h.Step(7, 0.1f);
    // The time scale is global, so it is put back before the check and later tests run at normal
    // speed.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(Recorder::Joined(), c.expected);
}

// With frames of 0.1 s, a wait of 0.25 s ends in frame 3 and the second one counts from there,
// giving frame 6 and not 5. A wait of 0.2 s must end in frame 2 although 0.1 is rounded. At scale
// zero frame waits go on while waits in seconds stand still.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, Waits,
    ::testing::Values(WaitCase{"NextFrame", 0, 0, 1, "begin@0 resume@1 resume@2"},
                      WaitCase{"EndOfFrame", 1, 0, 1, "begin@0 resume@1 resume@2"},
                      WaitCase{"Seconds", 2, 0.25, 1, "begin@0 resume@3 resume@6"},
                      WaitCase{"SecondsRoundSum", 2, 0.2, 1, "begin@0 resume@2 resume@4"},
                      WaitCase{"NextFrameAtTimeScaleZero", 0, 0, 0, "begin@0 resume@1 resume@2"},
                      WaitCase{"SecondsAtTimeScaleZero", 2, 0.1, 0, "begin@0"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Sequences, EndOfFrameAwaitedAtTheEndOfAFrameResumesInTheNextOne) {
    runner->StartSequence(runner->Forever());
    h.Step(3);
    EXPECT_EQ(Recorder::Joined(), "tick tick tick");
}

TEST_F(Sequences, FirstStepRunsAtOnceAndAwaitingAChildResumesWhenItEnds) {
    runner->StartSequence(runner->Parent());
    EXPECT_EQ(Recorder::Joined(), "first.in");
    h.Step(3);
    // When the first child ends in frame 1 its parent goes on in that same frame and enters the
    // second child at once; only the children's own waits cost frames.
    EXPECT_EQ(Recorder::Joined(), "first.in first.out@1 second.in second.out@2 parent.done@2");
}

TEST_F(Sequences, StopEndsItAndStaleHandlesStopNothing) {
    SequenceHandle first = runner->StartSequence(runner->Forever());
    runner->StopSequence(first);
    runner->StopSequence(first); // stopping an ended one does nothing
    SequenceHandle second = runner->StartSequence(runner->Forever());
    EXPECT_EQ(second.index, first.index) << "the pooled record is reused";
    // Both handles share an index, so something else in the handle must tell them apart.
    runner->StopSequence(first); // stale: must not stop the second
    h.Step(2);
    EXPECT_EQ(Recorder::Joined(), "tick tick");
    EXPECT_TRUE(h.world().Sequences().IsRunning(second));
    runner->StopSequence(SequenceHandle{}); // empty handle
}

TEST_F(Sequences, AStopFromInsideEndsItAtItsNextWait) {
    runner->handle = runner->StartSequence(runner->StopsItself());
    h.Step(3);
    EXPECT_EQ(Recorder::Joined(), "before");
    EXPECT_FALSE(h.world().Sequences().IsRunning(runner->handle));
}

TEST_F(Sequences, DeactivatingTheOwnerStopsItEvenFromInsideItself) {
    runner->StartSequence(runner->DeactivatesOwner());
    h.Step(3);
    EXPECT_EQ(Recorder::Joined(), "still running this step");
    h.Find("R")->SetActive(true);
    h.Step(2);
    EXPECT_EQ(Recorder::Joined(), "still running this step") << "reactivating does not restart it";
    EXPECT_EQ(h.world().Sequences().RunningCount(), 0u);
}

TEST_F(Sequences, StartingOnAnInactiveObjectWarnsAndReturnsAnEmptyHandle) {
    h.Find("R")->SetActive(false);
    SequenceHandle handle = runner->StartSequence(runner->Forever());
    EXPECT_FALSE(handle);
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "Sequence not started: object 'R' is inactive"));
}

TEST_F(Sequences, DestroyingTheOwnerEndsItsSequences) {
    runner->StartSequence(runner->Forever());
    Scene::Destroy(h.Find("R"));
    // Not one tick is expected: the destroyed owner is gone before the first frame ends.
    h.Step(2);
    EXPECT_EQ(Recorder::Joined(), "");
    EXPECT_EQ(h.world().Sequences().RunningCount(), 0u);
}

TEST(CreationHookWaits, SpanAWholeFrameAtTheFirstLoadAndAtALoadDuringAFrame) {
    Recorder::Clear();
    Harness h;
    ASSERT_TRUE(h.LoadFixture("core/waits_in_create.json")) << h.log().Dump();
    EXPECT_EQ(Recorder::Joined(), "next.create end.create");
    h.Step();
    EXPECT_EQ(Recorder::Joined(), "next.create end.create next.resume end.resume");

    Recorder::Clear();
    // The load is carried out when the next step opens its frame. The end-of-frame wait made there
    // must skip that frame's end, or end.resume would already show after one step.
    h.world().LoadSceneFile(std::string(UNIPEDE_TEST_FIXTURES) + "/core/waits_in_create.json");
    h.Step(); // the load opens this frame
    EXPECT_EQ(Recorder::Joined(), "next.create end.create");
    h.Step();
    EXPECT_EQ(Recorder::Joined(), "next.create end.create next.resume end.resume");
}
} // namespace
