/*
 * Plays controllers on small scenes frame by frame and checks the resulting states, poses and
 * event calls, as well as the scenes that must be refused at load. A test first puts a controller
 * into AssetLibrary, then loads scene text that names it, then sets triggers and steps the
 * Harness. That order matters because loading resolves the controller's name and checks it against
 * the object's children and components. Small components registered here stand at the receiving
 * end: one records event calls with the state time, one holds the tint that tracks write, and one
 * sets a trigger during creation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/AnimatorControllerReader.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/Tintable.h"
#include "Tests/Support/Harness.h"

namespace {
// Eighths of a second add up exactly, so clip times land on keys.
constexpr float DT = 0.125f;

// Receives animation events and records each call as "<label>.<operation>(<argument>)@<state time>".
class AnimEventTarget : public Component {
    DECLARE_COMPONENT(AnimEventTarget);

public:
    // Tells records apart when an object has two of these components. Scenes set it through the
    // registered field.
    std::string m_label = "target";
    std::vector<std::string> calls;
    // Switches its own object off when HideSelf() is called.
    void HideSelf() {
        // Recorded before the object goes inactive, so the call itself still shows up in the list.
        Record("HideSelf", "");
        gameObject().SetActive(false);
    }
    void Knock() { Record("Knock", ""); }
    // std::to_string prints a float with six decimals, so 2.5 is expected as "2.500000".
    void TakeNumber(float value) { Record("TakeNumber", std::to_string(value)); }
    void TakeCount(int value) { Record("TakeCount", std::to_string(value)); }
    void TakeFlag(bool value) { Record("TakeFlag", value ? "true" : "false"); }
    void Say(std::string text) { Record("Say", text); }
    void TakeClip(const AudioClip* clip) { Record("TakeClip", clip ? clip->Name() : "null"); }

private:
    // The time is the animator's state time during the call, not the time written on the event: an
    // event at 0.1 s that fires in a frame ending at 0.25 s is recorded with 0.250000. Without an
    // Animator on the object the time reads -1.
    void Record(const std::string& operation, const std::string& argument) {
        const Animator* animator = GetComponent<Animator>();
        calls.push_back(m_label + "." + operation + "(" + argument + ")@" +
                        std::to_string(animator ? animator->StateTime() : -1.0f));
    }
};
REGISTER_COMPONENT(AnimEventTarget) {
    r.Field("m_label", &AnimEventTarget::m_label)
        .Operation("HideSelf", &AnimEventTarget::HideSelf)
        .Operation("Knock", &AnimEventTarget::Knock)
        .Operation("TakeNumber", &AnimEventTarget::TakeNumber)
        .Operation("TakeCount", &AnimEventTarget::TakeCount)
        .Operation("TakeFlag", &AnimEventTarget::TakeFlag)
        .Operation("Say", &AnimEventTarget::Say)
        .Operation("TakeClip", &AnimEventTarget::TakeClip);
}

// A drawing stand-in whose colour tracks write.
class AnimTint : public Component, public Tintable {
    DECLARE_COMPONENT(AnimTint);

public:
    // Starting white makes written channels visible: a green of 0 can only come from a track.
    Color m_color = Color::White();
    // The animator reaches the tint through the Tintable interface, so implementing it is what
    // lets an object accept color and alpha tracks.
    Color GetColor() const override { return m_color; }
    void SetColor(Color color) override { m_color = color; }
};
REGISTER_COMPONENT(AnimTint) {
    r.Field("m_color", &AnimTint::m_color);
}

// Another type's operation of the same name, taking a number.
class AnimNumberSayer : public Component {
    DECLARE_COMPONENT(AnimNumberSayer);

public:
    // Shares its name with AnimEventTarget::Say but takes a float. That lets a controller pass the
    // reader, because some type accepts a number, and still fail on an object whose first "Say"
    // wants a text.
    void Say(float) {}
};
REGISTER_COMPONENT(AnimNumberSayer) {
    r.Operation("Say", &AnimNumberSayer::Say);
}

// Sets a trigger on an animator from its creation hook, as a manager does on the screen fade.
class TriggerOnCreate : public Component {
    DECLARE_COMPONENT(TriggerOnCreate);

public:
    // Filled from the scene, where the text "door" refers to the id of the target's object.
    Ref<Animator> m_animator;
    std::string m_trigger;
    // Runs while the scene is being created, possibly before the referenced animator has had its
    // own creation hook.
    void OnCreate() override { m_animator->SetTrigger(m_trigger); }
};
REGISTER_COMPONENT(TriggerOnCreate) {
    r.Field("m_animator", &TriggerOnCreate::m_animator).Field("m_trigger", &TriggerOnCreate::m_trigger);
}

// Puts each error on its own line for failure output.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// Reads the text and puts the controller into the library under the given name; call it before
// loading a scene that uses it. The assertion returns from this helper only, so after a refused
// text the calling test goes on and fails at the load. The library outlives a single test, and the
// same name may be added again, as the fixture does for each test.
void AddController(const std::string& name, const std::string& text) {
    std::vector<std::string> errors;
    std::shared_ptr<AnimatorController> controller =
        AnimatorControllerReader::Read(text, name, name + ".json", errors);
    ASSERT_TRUE(controller) << Joined(errors);
    AssetLibrary::Add(AnimatorController::ASSET_TYPE, controller);
}

// A door: Closed -Open-> Opening (1 s, exits to Open) ; Open -Close-> Closed; any state -Flash-> Flash.
const char* DOOR = R"({
  "triggers": ["Open", "Close", "Flash"],
  "default": "Closed",
  "states": [
    {"name": "Closed", "tracks": [{"path": "Panel", "property": "position", "keys": [[0, [0, 0]]]}]},
    {"name": "Opening", "length": 1,
     "tracks": [
       {"path": "Panel", "property": "position", "keys": [[0, [0, 0]], [1, [2, 4]]]},
       {"path": "Panel", "property": "rotation", "keys": [[0, 0], [1, 90]]},
       {"path": "Panel", "property": "scale", "interpolation": "step", "keys": [[0, 1], [0.5, [2, 3]]]},
       {"path": "Panel/Lamp", "property": "color", "keys": [[0, "#ff0000"], [1, "#0000ff80"]]},
       {"path": "Panel/Lamp", "property": "alpha", "keys": [[0, 1], [1, 0]]},
       {"path": "Panel/Lamp", "property": "active", "keys": [[0, true], [0.5, false]]}],
     "events": [{"time": 0.5, "operation": "Knock"}],
     "exit": {"to": "Open"}},
    {"name": "Open", "tracks": [{"path": "Panel", "property": "position", "keys": [[0, [2, 4]]]}]},
    {"name": "Flash", "length": 0.25, "exit": {"to": "Closed"}}
  ],
  "transitions": [
    {"from": "Closed", "trigger": "Open", "to": "Opening"},
    {"from": "Open", "trigger": "Close", "to": "Closed"},
    {"from": "*", "trigger": "Flash", "to": "Flash"}
  ]
})";

// The children have to match the paths in DOOR, "Panel" and "Panel/Lamp". The lamp needs a tint
// for its color and alpha tracks, and the door itself needs a component with Knock; if one of
// these is absent, the load is refused.
const char* DOOR_SCENE = R"({"objects": [
  {"name": "Door", "components": [{"type": "Animator", "m_controller": "AnimTestDoor"},
                                  {"type": "AnimEventTarget", "m_label": "door"}],
   "children": [{"name": "Panel", "children": [
     {"name": "Lamp", "components": [{"type": "AnimTint"}]}]}]}]})";

// Gives each test a freshly loaded door in its default state, with pointers to the parts the
// checks look at. The objects belong to the scene in the harness, so the pointers are good only as
// long as that scene is.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before LoadText, which looks the controller up by name.
        AddController("AnimTestDoor", DOOR);
        ASSERT_TRUE(h.LoadText(DOOR_SCENE)) << h.log().Dump();
        door = h.Get<Animator>("Door");
        target = h.Get<AnimEventTarget>("Door");
        panel = h.Find("Door/Panel");
        lamp = h.Find("Door/Panel/Lamp");
    }
    // The time scale is global. Restoring it here also covers a test that stops early at a failed
    // assertion, which would otherwise leave the following tests frozen.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    // Steps in eighths of a second, so eight frames play exactly the 1 s of Opening.
    void Step(int frames = 1) { h.Step(frames, DT); }

    Harness h;
    Animator* door = nullptr;
    AnimEventTarget* target = nullptr;
    GameObject* panel = nullptr;
    GameObject* lamp = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndATriggerMovesToItsState) {
    EXPECT_EQ(door->CurrentState(), "Closed");
    door->SetTrigger("Open");
    EXPECT_EQ(door->CurrentState(), "Closed") << "transitions happen when the animator advances";
    Step();
    EXPECT_EQ(door->CurrentState(), "Opening");
    // The frame that takes the transition also plays the new clip for its full duration, so the
    // time is already one frame and not 0.
    EXPECT_FLOAT_EQ(door->StateTime(), DT);
}

TEST_F(AnimatorTest, ATriggerWaitsForAStateThatUsesItAndIsUsedOnce) {
    door->SetTrigger("Close"); // Closed has no Close transition
    // These frames offer the trigger to Closed, which must leave it pending and not discard it.
    Step(2);
    EXPECT_EQ(door->CurrentState(), "Closed");
    door->SetTrigger("Open");
    Step(8); // 1 s of Opening, then its exit
    EXPECT_EQ(door->CurrentState(), "Open");
    Step();
    EXPECT_EQ(door->CurrentState(), "Closed") << "the waiting Close trigger is used as soon as Open has it";
    door->SetTrigger("Open");
    // Eight frames reach Open and the ninth gives a leftover Close its chance. Had the trigger not
    // been used up, the door would be Closed again by now.
    Step(9);
    EXPECT_EQ(door->CurrentState(), "Open") << "Close was used up";
}

TEST_F(AnimatorTest, ResetTriggerWithdrawsIt) {
    door->SetTrigger("Open");
    // The trigger is still pending here because no frame has run since it was set; after a step it
    // would already have been taken.
    door->ResetTrigger("Open");
    Step();
    EXPECT_EQ(door->CurrentState(), "Closed");
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateAndRestartsItsOwn) {
    struct Case {
        const char* reach;
        int frames; // after the Open trigger
    };
    // With no frames the door stays Closed, two frames are 0.25 s into Opening, and nine are one
    // frame past its exit at 1 s.
    for (const Case c : {Case{"Closed", 0}, Case{"Opening", 2}, Case{"Open", 9}}) {
        SCOPED_TRACE(c.reach);
        if (c.frames > 0) {
            door->SetTrigger("Open");
            Step(c.frames);
        }
        ASSERT_EQ(door->CurrentState(), c.reach);
        door->SetTrigger("Flash");
        Step();
        EXPECT_EQ(door->CurrentState(), "Flash");
        // The first Flash has played 0.125 s. Without a restart the next frame would reach 0.25 s
        // and exit to Closed; with it, the time is 0.125 s again.
        door->SetTrigger("Flash");
        Step();
        EXPECT_EQ(door->CurrentState(), "Flash");
        EXPECT_FLOAT_EQ(door->StateTime(), DT) << "a transition into the current state starts it over";
        // Ending in Closed also matters for the loop, since the next case starts from there.
        Step(2); // Flash exits to Closed after 0.25 s
        ASSERT_EQ(door->CurrentState(), "Closed");
    }
}

TEST_F(AnimatorTest, TracksSetEveryPropertyAlongTheClip) {
    AnimTint* tint = lamp->GetComponent<AnimTint>();
    door->SetTrigger("Open");
    Step(2); // 0.25 s
    // A quarter of the way through the 1 s clip, linear keys give (2, 4) * 0.25 = (0.5, 1) and 90
    // * 0.25 = 22.5 degrees. Smooth interpolation would give smaller values here, so this point
    // tells the two apart.
    EXPECT_EQ(panel->LocalPosition(), Vector3(0.5f, 1.0f, 0.0f));
    EXPECT_NEAR(panel->LocalRotation().ZAngle(), 22.5f, 1e-3);
    EXPECT_EQ(panel->LocalScale(), Vector3(1, 1, 1)) << "a stepped track holds its key";
    EXPECT_TRUE(lamp->ActiveSelf());
    EXPECT_NEAR(tint->m_color.r, 0.75f, 1e-5);
    EXPECT_NEAR(tint->m_color.b, 0.25f, 1e-5);
    // The color track fades alpha from 1 to 0x80/255 and alone would give about 0.875 here. The
    // alpha track gives 0.75, so it has to be applied after the color track.
    EXPECT_NEAR(tint->m_color.a, 0.75f, 1e-3) << "the alpha track comes after the colour track's alpha";
    Step(2); // 0.5 s
    // A stepped key takes effect exactly at its own time, here 0.5 s. The pair [2, 3] sets x and y
    // and leaves z at 1.
    EXPECT_EQ(panel->LocalScale(), Vector3(2, 3, 1));
    EXPECT_FALSE(lamp->ActiveSelf());
    Step(3); // 0.875 s
    EXPECT_EQ(panel->LocalPosition(), Vector3(1.75f, 3.5f, 0.0f));
    EXPECT_NEAR(panel->LocalRotation().ZAngle(), 78.75f, 1e-3);
}

// The fourth frame spans 0.9 s to 1.2 s and crosses the exit at 1 s. The remaining 0.2 s are
// played in Open, so the timing of chained clips does not depend on the frame length.
TEST_F(AnimatorTest, ExitCarriesTheTimePastTheClipsEndIntoTheNextState) {
    door->SetTrigger("Open");
    h.Step(1, 0.3f);
    h.Step(3, 0.3f); // 1.2 s: 0.2 s past the exit
    EXPECT_EQ(door->CurrentState(), "Open");
    EXPECT_NEAR(door->StateTime(), 0.2f, 1e-5);
    EXPECT_EQ(panel->LocalPosition(), Vector3(2, 4, 0));
}

TEST_F(AnimatorTest, AHeldClipStopsWritingSoGameCodeCanTakeOver) {
    door->SetTrigger("Open");
    // Eight frames finish Opening, and the ninth plays Open far enough to have written its only
    // key, at time 0.
    Step(9);
    ASSERT_EQ(door->CurrentState(), "Open");
    // Moves the panel away from the (2, 4) that Open holds, so a further write by the track would
    // be noticed.
    panel->SetLocalPosition({7, 7, 0});
    Step(3);
    EXPECT_EQ(panel->LocalPosition(), Vector3(7, 7, 0));
}

TEST_F(AnimatorTest, AnEventFiresOnceAtItsTime) {
    door->SetTrigger("Open");
    // Three frames end at 0.375 s, short of the event; the fourth lands exactly on 0.5 s.
    Step(3);
    EXPECT_TRUE(target->calls.empty());
    Step();
    ASSERT_EQ(target->calls.size(), 1u);
    EXPECT_EQ(target->calls[0], "door.Knock()@0.500000");
    // Four more frames run to the clip's end at 1 s and into its exit, where the event must not be
    // repeated.
    Step(4);
    EXPECT_EQ(target->calls.size(), 1u);
}

TEST_F(AnimatorTest, NoEventAndNoProgressWhileTheTimeScaleIsZero) {
    door->SetTrigger("Open");
    Step(3); // 0.375 s
    Time::SetTimeScale(0.0f);
    // The frames still run with their full duration, but scaled by 0 they add no state time, so
    // the event at 0.5 s stays one frame away.
    Step(20);
    EXPECT_TRUE(target->calls.empty());
    EXPECT_FLOAT_EQ(door->StateTime(), 0.375f);
    Time::SetTimeScale(1.0f);
    Step();
    EXPECT_EQ(target->calls, std::vector<std::string>{"door.Knock()@0.500000"});
}

TEST_F(AnimatorTest, TriggersAreTakenWhilePausedButTheClipWaits) {
    Time::SetTimeScale(0.0f);
    door->SetTrigger("Open");
    Step();
    EXPECT_EQ(door->CurrentState(), "Opening");
    EXPECT_EQ(door->StateTime(), 0.0f);
    // The lamp starts white, with a green of 1, and the first color key is pure red. A green of 0
    // therefore proves that the pose at time 0 was written although no time passed.
    EXPECT_EQ(lamp->GetComponent<AnimTint>()->m_color.g, 0.0f) << "the state's first pose is shown";
}

TEST_F(AnimatorTest, SpeedScalesPlayback) {
    door->SetSpeed(2.0f);
    door->SetTrigger("Open");
    // Two frames of 0.125 s at double speed make 0.5 s of clip time: half of the way to (2, 4),
    // and just enough to reach the Knock event.
    Step(2);
    EXPECT_FLOAT_EQ(door->StateTime(), 0.5f);
    EXPECT_EQ(panel->LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(target->calls.size(), 1u);
}

TEST_F(AnimatorTest, AnUnknownTriggerWarnsAndChangesNothing) {
    // Drops what loading may have logged, so the comparison below sees only the warnings caused by
    // these calls.
    h.log().Clear();
    door->SetTrigger("Open");
    door->SetTrigger("Opne");
    door->ResetTrigger("Shut");
    EXPECT_EQ(h.log().Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "Animator: controller 'AnimTestDoor' has no trigger 'Opne' (object 'Door')",
                  "Animator: controller 'AnimTestDoor' has no trigger 'Shut' (object 'Door')"}));
    Step();
    EXPECT_EQ(door->CurrentState(), "Opening") << "the known trigger set before still works";
}

TEST_F(AnimatorTest, ReactivationRestartsInTheDefaultState) {
    door->SetTrigger("Open");
    Step(9);
    ASSERT_EQ(door->CurrentState(), "Open");
    h.Find("Door")->SetActive(false);
    // Set after the object was switched off, so restarting in the default state must not throw the
    // trigger away.
    door->SetTrigger("Flash"); // kept while inactive
    h.Find("Door")->SetActive(true);
    // The state is back to the default as soon as the object is active, before a frame has run.
    // The pending Flash is taken only by the next step.
    EXPECT_EQ(door->CurrentState(), "Closed");
    Step();
    EXPECT_EQ(door->CurrentState(), "Flash");
}

// Covers two ways a trigger can arrive early: from another object's hook during the load, and on
// an object that has been inactive since the load. In both, entering the default state at creation
// must leave the trigger pending.
TEST(AnimatorCreation, ATriggerSetBeforeTheCreationHookIsKept) {
    AddController("AnimTestDoor", DOOR);
    Harness h;
    // The manager's creation hook runs before the door's (file order); "Later" stays inactive,
    // so it has had no creation hook when the test sets its trigger.
    ASSERT_TRUE(h.LoadText(R"({"objects": [
      {"name": "Manager", "components": [{"type": "TriggerOnCreate", "m_animator": "door", "m_trigger": "Open"}]},
      {"name": "Door", "id": "door",
       "components": [{"type": "Animator", "m_controller": "AnimTestDoor"}, {"type": "AnimEventTarget"}],
       "children": [{"name": "Panel", "children": [{"name": "Lamp", "components": [{"type": "AnimTint"}]}]}]},
      {"name": "Later", "id": "later", "active": false,
       "components": [{"type": "Animator", "m_controller": "AnimTestDoor"}, {"type": "AnimEventTarget"}],
       "children": [{"name": "Panel", "children": [{"name": "Lamp", "components": [{"type": "AnimTint"}]}]}]}
    ]})"))
        << h.log().Dump();
    h.Get<Animator>("Later")->SetTrigger("Open");
    h.Step();
    EXPECT_EQ(h.Get<Animator>("Door")->CurrentState(), "Opening");
    // Activation gives this animator its creation hook; the trigger set above has to survive that
    // and be taken in the following frame.
    h.Find("Later")->SetActive(true);
    h.Step();
    EXPECT_EQ(h.Get<Animator>("Later")->CurrentState(), "Opening");
}

// Each argument kind reaches the operation unchanged.
TEST(AnimatorEvents, AnEventPassesItsArgument) {
    // The clip has to be in the library before the controller is read, because the reader refuses
    // an event that names an unknown audio clip.
    AssetLibrary::Add(AudioClip::ASSET_TYPE,
                      std::make_shared<AudioClip>("AnimTestThud", std::vector<float>(8), 8000));
    AddController("AnimTestArguments", R"({"states": [{"name": "Talk", "events": [
        {"time": 0, "operation": "TakeNumber", "float": 2.5},
        {"time": 0.1, "operation": "TakeCount", "int": -3},
        {"time": 0.1, "operation": "TakeFlag", "bool": true},
        {"time": 0.2, "operation": "Say", "text": "hello"},
        {"time": 0.2, "operation": "TakeClip", "clip": "AnimTestThud"},
        {"time": 0.3, "operation": "Knock"}]}]})");
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Talker", "components": [
        {"type": "Animator", "m_controller": "AnimTestArguments"}, {"type": "AnimEventTarget", "m_label": "t"}]}]})"))
        << h.log().Dump();
    // The first frame covers 0 to 0.25 s and fires five events, including the one at time 0. They
    // share the frame's state time of 0.25 s, and events with equal times keep the order of the
    // text. The second frame fires the event at 0.3 s and records 0.5 s, so state time keeps
    // counting past the end of a clip that does not loop.
    h.Step(1, 0.25f);
    h.Step(1, 0.25f);
    EXPECT_EQ(h.Get<AnimEventTarget>("Talker")->calls,
              (std::vector<std::string>{"t.TakeNumber(2.500000)@0.250000", "t.TakeCount(-3)@0.250000",
                                        "t.TakeFlag(true)@0.250000", "t.Say(hello)@0.250000",
                                        "t.TakeClip(AnimTestThud)@0.250000", "t.Knock()@0.500000"}));
}

// The tint has no Knock and is passed over. One target stands before the animator and one after
// it, so the choice follows the order of the components, and the call goes to a single one of
// them.
TEST(AnimatorEvents, TheFirstComponentWithTheOperationGetsTheCall) {
    AddController("AnimTestHit",
                  R"({"states": [{"name": "Knock", "events": [{"time": 0, "operation": "Knock"}]}]})");
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Pair", "components": [
        {"type": "AnimTint"}, {"type": "AnimEventTarget", "m_label": "first"},
        {"type": "Animator", "m_controller": "AnimTestHit"}, {"type": "AnimEventTarget", "m_label": "second"}]}]})"))
        << h.log().Dump();
    h.Step();
    std::vector<AnimEventTarget*> targets;
    h.Find("Pair")->GetComponents(targets);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0]->calls.size(), 1u);
    EXPECT_TRUE(targets[1]->calls.empty());
}

TEST(AnimatorEvents, ALoopingClipFiresItsEventsOncePerCycle) {
    AddController("AnimTestLoop", R"({"states": [{"name": "Spin", "length": 0.25, "loop": true,
        "tracks": [{"path": "", "property": "rotation", "keys": [[0, 0], [0.25, 180]]}],
        "events": [{"time": 0, "operation": "Knock"}, {"time": 0.125, "operation": "TakeCount", "int": 1}]}]})");
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Wheel", "components": [
        {"type": "Animator", "m_controller": "AnimTestLoop"}, {"type": "AnimEventTarget", "m_label": "w"}]}]})"))
        << h.log().Dump();
    // A reference, so the counts below see calls that are added by later steps.
    const auto& calls = h.Get<AnimEventTarget>("Wheel")->calls;
    // Counts the records that contain the operation's name. The label "w" is part of neither name,
    // so it cannot cause a false match.
    auto count = [&calls](const char* operation) {
        return std::count_if(calls.begin(), calls.end(), [operation](const std::string& c) {
            return c.find(operation) != std::string::npos;
        });
    };
    h.Step(9, DT); // 1.125 s: cycles begin at 0, 0.25, ..., 1.0
    // Knock, at the start of the cycle, fires at 0, 0.25, 0.5, 0.75 and 1.0 s. TakeCount, half a
    // cycle later, fires at 0.125, 0.375, 0.625, 0.875 and 1.125 s, the last one exactly at the
    // end of the ninth frame.
    EXPECT_EQ(count("Knock"), 5);
    EXPECT_EQ(count("TakeCount"), 5);
    EXPECT_NEAR(h.Find("Wheel")->LocalRotation().ZAngle(), 90.0f, 1e-3) << "halfway through the fifth cycle";
    h.Step(1, 1.0f / 3.0f); // a frame longer than a cycle, across a wrap: 1.125 s to 1.458 s
    // Only 1.25 s for Knock and 1.375 s for TakeCount lie in this frame. The TakeCount at 1.125 s
    // closed the frame before and must not fire again at the start of this one.
    EXPECT_EQ(count("Knock"), 6);
    EXPECT_EQ(count("TakeCount"), 6);
}

TEST(AnimatorEvents, AnEventThatSwitchesTheObjectOffEndsTheFramesEvents) {
    AddController("AnimTestHide", R"({"states": [{"name": "Go", "events": [
        {"time": 0.1, "operation": "HideSelf"}, {"time": 0.1, "operation": "Knock"}]}]})");
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Ghost", "components": [
        {"type": "Animator", "m_controller": "AnimTestHide"}, {"type": "AnimEventTarget", "m_label": "g"}]}]})"))
        << h.log().Dump();
    // The first frame reaches 0.125 s with both events due, but Knock is dropped once HideSelf has
    // switched the object off. The second frame shows that it is not made up for later.
    h.Step(2, DT);
    EXPECT_EQ(h.Get<AnimEventTarget>("Ghost")->calls, std::vector<std::string>{"g.HideSelf()@0.125000"});
}

// The screen fade's clips fit the fixed waits of the level flow.
TEST(ScreenFadeController, CoversAndUncoversWithinTheLevelFlowsWaits) {
    // This test adds no controller of its own but names ScreenFade, so a change to that
    // controller's timing can break it.
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Fade", "components": [
        {"type": "Animator", "m_controller": "ScreenFade"}, {"type": "AnimTint"}]}]})"))
        << h.log().Dump();
    Animator* fade = h.Get<Animator>("Fade");
    // A reference to the live color, read again after each wait.
    const Color& cover = h.Get<AnimTint>("Fade")->m_color;
    h.Step();
    EXPECT_EQ(cover.a, 1.0f) << "a scene starts covered";
    struct Wait {
        const char* trigger;
        double seconds;
        float alpha;
    };
    // The order matters, since each trigger starts from the state the one before it left: both
    // covering triggers begin from an uncovered screen. FadeIn has to finish within 1 s, FadeOut
    // within 0.7 s and EndLevel within 2 s.
    for (const Wait w : {Wait{"FadeIn", 1.0, 0.0f}, Wait{"FadeOut", 0.7, 1.0f}, Wait{"FadeIn", 1.0, 0.0f},
                         Wait{"EndLevel", 2.0, 1.0f}}) {
        fade->SetTrigger(w.trigger);
        h.StepSeconds(w.seconds);
        // Compared exactly, because the clip has to have reached its last key when the wait is
        // over; an alpha that is merely close means it is still running.
        EXPECT_EQ(cover.a, w.alpha) << w.trigger << " after " << w.seconds << " s";
    }
}

// The animator's object is known at load: data that cannot play on it refuses the scene.
TEST(AnimatorValidation, ControllersThatDoNotFitTheirObjectRefuseTheScene) {
    // Asks three things of its object: a grandchild at "Arm/Hand", a tint on the object itself,
    // and components with the operations Knock and Say. The first case below meets them all, and
    // each of the others lacks one.
    AddController("AnimTestNeeds", R"({"states": [{"name": "S",
        "tracks": [{"path": "Arm/Hand", "property": "position", "keys": [[0, [0, 0]]]},
                   {"path": "", "property": "alpha", "keys": [[0, 1]]}],
        "events": [{"time": 0, "operation": "Knock"}, {"time": 0, "operation": "Say", "text": "x"}]}]})");
    // The components are placed after the animator in the scene text, and the children are a
    // complete JSON array. Empty errors mean that the scene has to load.
    struct Case {
        const char* components;
        const char* children;
        std::vector<std::string> errors;
    };
    // Messages start with the scene, the object and the field, so a refused controller can be
    // traced to the animator that uses it.
    const std::string where = "test-scene: Rig: Animator.m_controller: controller 'AnimTestNeeds': ";
    const Case cases[] = {
        {R"({"type": "AnimTint"}, {"type": "AnimEventTarget"})",
         R"([{"name": "Arm", "children": [{"name": "Hand"}]}])",
         {}},
        {R"({"type": "AnimTint"}, {"type": "AnimEventTarget"})",
         R"([{"name": "Arm"}])",
         {where + "no object 'Arm/Hand' below this object"}},
        {R"({"type": "AnimEventTarget"})",
         R"([{"name": "Arm", "children": [{"name": "Hand"}]}])",
         {where + "'Rig' has no sprite, image or text to tint"}},
        {R"({"type": "AnimTint"})",
         R"([{"name": "Arm", "children": [{"name": "Hand"}]}])",
         {where + "state 'S': no component of this object has the operation 'Knock'",
          where + "state 'S': no component of this object has the operation 'Say'"}},
    };
    for (const Case& c : cases) {
        // A new harness for each case keeps the errors of one case out of the next comparison.
        Harness h;
        const std::string scene = std::string(R"({"objects": [{"name": "Rig", "components": [)") +
                                  R"({"type": "Animator", "m_controller": "AnimTestNeeds"}, )" +
                                  c.components + "], \"children\": " + c.children + "}]}";
        // Ties the result to the error list: the load succeeds exactly when no error is expected.
        // The last case expects two errors, so checking goes on after the first operation without
        // a taker.
        EXPECT_EQ(h.LoadText(scene), c.errors.empty()) << scene;
        EXPECT_EQ(h.Errors(), c.errors) << scene;
    }
}

// The reader accepts a float for "Say" because AnimNumberSayer takes one. On this object
// AnimEventTarget comes first and wants a text, and the check refuses the scene instead of passing
// the call on to the later component that would fit.
TEST(AnimatorValidation, AnEventArgumentTheFirstTargetCannotTakeIsRefused) {
    AddController("AnimTestSayNumber",
                  R"({"states": [{"name": "S", "events": [{"time": 0, "operation": "Say", "float": 1}]}]})");
    Harness h;
    EXPECT_FALSE(h.LoadText(R"({"objects": [{"name": "Rig", "components": [
        {"type": "Animator", "m_controller": "AnimTestSayNumber"}, {"type": "AnimEventTarget"},
        {"type": "AnimNumberSayer"}]}]})"));
    EXPECT_EQ(h.Errors(),
              std::vector<std::string>{"test-scene: Rig: Animator.m_controller: controller "
                                       "'AnimTestSayNumber': state 'S': 'AnimEventTarget.Say' takes a "
                                       "text, the event gives a float"});
    // The same controller loads once the component that takes a number is the only one with the
    // operation, so the refusal depends on the object and not on the controller.
    Harness fits;
    EXPECT_TRUE(fits.LoadText(R"({"objects": [{"name": "Rig", "components": [
        {"type": "Animator", "m_controller": "AnimTestSayNumber"}, {"type": "AnimNumberSayer"}]}]})"))
        << fits.log().Dump();
}

TEST(AnimatorValidation, ANegativeSpeedIsRefused) {
    // Adds the controller itself, so the test does not depend on another one having run. The
    // object has the Knock target the controller needs, which leaves the speed as the only error.
    AddController("AnimTestHit",
                  R"({"states": [{"name": "Knock", "events": [{"time": 0, "operation": "Knock"}]}]})");
    Harness h;
    EXPECT_FALSE(h.LoadText(R"({"objects": [{"name": "Rig", "components": [
        {"type": "Animator", "m_controller": "AnimTestHit", "m_speed": -1}, {"type": "AnimEventTarget"}]}]})"));
    EXPECT_EQ(h.Errors(), std::vector<std::string>{"test-scene: Rig: Animator.m_speed: must be 0 or more"});
}

TEST(AnimatorValidation, AnAnimatorWithoutItsControllerRefusesTheScene) {
    Harness h;
    EXPECT_FALSE(h.LoadText(R"({"objects": [{"name": "Rig", "components": [
        {"type": "Animator", "m_controller": "AnimTestNoSuchController"}]}]})"));
    // A single error is expected: with no controller found, no further complaints about tracks or
    // events may follow. The text is only searched for the missing name, so its wording stays free
    // to change.
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("AnimTestNoSuchController"), std::string::npos) << h.Errors()[0];
}
} // namespace
