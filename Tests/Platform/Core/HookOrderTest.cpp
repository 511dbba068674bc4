/*
 * Loads small JSON scenes, steps them frame by frame and compares the order of component hooks
 * with an expected text. The components write into one shared Recorder, where "a.start@0" means
 * that a's Start ran in frame 0, and frame -1 stands for the time before the first step. Because
 * the Recorder outlives a test, it is cleared before each scene and again wherever only the later
 * hooks matter.
 */
#include <gtest/gtest.h>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/Probe.h"
#include "Tests/Support/Recorder.h"

namespace {
constexpr float STEP = 0.02f; // one physics step per frame

// Switches an inactive object on in a chosen phase of frame 1.
enum class Phase { PhysicsTick, FrameTick, Sequence, EndOfFrame, LateSystem };

// The scene sets the target, but the phase isn't a registered field, so the test must set it after
// the load and before the first step, when Start reads it.
class Activator : public Component {
    DECLARE_COMPONENT(Activator);

public:
    Ref<GameObject> m_target;
    Phase phase = Phase::FrameTick;

    // Start runs in frame 0, so the sequence's first wait ends in frame 1, the same frame in which
    // the tick phases act.
    void Start() override {
        if (phase == Phase::Sequence || phase == Phase::EndOfFrame)
            StartSequence(ActivateLater());
    }
    void FixedUpdate() override { ActivateIf(Phase::PhysicsTick); }
    void Update() override { ActivateIf(Phase::FrameTick); }
    // Each tick hook passes its own phase, so just the chosen one acts, and only once.
    void ActivateIf(Phase now) {
        if (phase == now && Time::FrameCount() == 1)
            m_target->SetActive(true);
    }

private:
    Sequence ActivateLater() {
        co_await NextFrame(); // frame 1, sequence step
        // Waits on within frame 1 until its end, after the ordinary sequence step.
        if (phase == Phase::EndOfFrame)
            co_await EndOfFrame();
        m_target->SetActive(true);
    }
};

REGISTER_COMPONENT(Activator) {
    r.Field("m_target", &Activator::m_target);
}

// Stands for the animators' step: activates in LateUpdate of frame 1.
class LateActivator : public WorldSystem {
public:
    Ref<GameObject> target;
    void LateUpdate(float) override {
        // The target stays empty in the cases for other phases, which makes this system do nothing
        // there.
        if (target && Time::FrameCount() == 1)
            target->SetActive(true);
    }
};

// Late begins inactive, so no hook of it is recorded until something switches it on. Recording its
// ticks shows in which frame it first takes part.
const char* PHASE_SCENE = R"({"objects": [
    {"name": "Switch", "components": [{"type": "Activator", "m_target": "late"}]},
    {"name": "Late", "id": "late", "active": false,
     "components": [{"type": "Probe", "m_label": "late", "m_record_ticks": true}]}
]})";

struct PhaseCase {
    const char* name;
    Phase phase;
    const char* expected; // late's hooks over frames 0..2
};

class ActivationPhase : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(ActivationPhase, CreatesAtOnceAndStartsBeforeItsFirstTick) {
    Recorder::Clear();
    Harness h;
    ASSERT_TRUE(h.LoadText(PHASE_SCENE)) << h.log().Dump();
    h.Get<Activator>("Switch")->phase = GetParam().phase;
    LateActivator late_system;
    if (GetParam().phase == Phase::LateSystem)
        late_system.target = h.Find("Late");
    h.world().AddSystem(&late_system);
    h.Step(3, STEP);
    // The world was given the address of a local that is destroyed before h, so it must be taken
    // out again first.
    h.world().RemoveSystem(&late_system);
    EXPECT_EQ(Recorder::Joined(), GetParam().expected);
}

// Creation and enabling come at once in each phase. Activated in the physics tick, the object
// still gets Start and Update in frame 1. From Update or a sequence it gets Start in frame 1 but
// has missed that frame's Update. At the end of the frame or in a late system it is too late even
// for Start, which moves to frame 2.
INSTANTIATE_TEST_SUITE_P(
    Phases, ActivationPhase,
    ::testing::Values(
        PhaseCase{"PhysicsTick", Phase::PhysicsTick,
                  "late.create@1 late.enable@1 late.start@1 late.update@1 late.fixed@2 late.update@2"},
        PhaseCase{"FrameTick", Phase::FrameTick,
                  "late.create@1 late.enable@1 late.start@1 late.fixed@2 late.update@2"},
        PhaseCase{"Sequence", Phase::Sequence,
                  "late.create@1 late.enable@1 late.start@1 late.fixed@2 late.update@2"},
        PhaseCase{"EndOfFrame", Phase::EndOfFrame,
                  "late.create@1 late.enable@1 late.start@2 late.fixed@2 late.update@2"},
        PhaseCase{"LateSystem", Phase::LateSystem,
                  "late.create@1 late.enable@1 late.start@2 late.fixed@2 late.update@2"}),
    [](const auto& test) { return std::string(test.param.name); });

const char* TREE_SCENE = R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "m_label": "a"}],
     "children": [{"name": "B", "components": [{"type": "Probe", "m_label": "b"}]},
                  {"name": "Off", "active": false, "components": [{"type": "Probe", "m_label": "off"}]}]},
    {"name": "C", "components": [{"type": "Probe", "m_label": "c"}]}
]})";

// Records its Prepare and creation hooks.
class Preparer : public Component {
    DECLARE_COMPONENT(Preparer);

public:
    std::string m_label;
    // These entries carry no frame number, unlike those of Probe.
    void Prepare() override { Recorder::Add(m_label + ".prepare"); }
    void OnCreate() override { Recorder::Add(m_label + ".create"); }
};

REGISTER_COMPONENT(Preparer) {
    r.Field("m_label", &Preparer::m_label);
}

class Hooks : public ::testing::Test {
protected:
    void SetUp() override { Recorder::Clear(); }
    Harness h;
};

TEST_F(Hooks, LoadRunsCreateAndEnableDepthFirstThenStartsBeforeTheFirstTick) {
    ASSERT_TRUE(h.LoadText(TREE_SCENE)) << h.log().Dump();
    // A parent comes before its children and B before the next root C. Off is inactive and leaves
    // no entry, and Start waits for the first step.
    EXPECT_EQ(Recorder::Joined(), "a.create@-1 a.enable@-1 b.create@-1 b.enable@-1 c.create@-1 c.enable@-1");
    Recorder::Clear();
    h.Step();
    EXPECT_EQ(Recorder::Joined(), "a.start@0 b.start@0 c.start@0");
}

TEST_F(Hooks, PrepareRunsAtTheLoadForEveryComponentActiveOrNotBeforeAnyOtherHook) {
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "A", "components": [{"type": "Preparer", "m_label": "a"}],
         "children": [{"name": "Off", "active": false, "components": [{"type": "Preparer", "m_label": "off"}]}]},
        {"name": "B", "components": [{"type": "Preparer", "m_label": "b"}]}
    ]})"))
        << h.log().Dump();
    // Prepare goes through the whole tree, inactive objects included, before the first creation
    // hook. Switching Off on later brings only its creation hook, so Prepare isn't repeated.
    EXPECT_EQ(Recorder::Joined(), "a.prepare off.prepare b.prepare a.create b.create");
    Recorder::Clear();
    h.Find("A/Off")->SetActive(true);
    EXPECT_EQ(Recorder::Joined(), "off.create");
}

// The tick list is kept between frames: it must follow every move and switch in the tree.
TEST_F(Hooks, TicksFollowTheTreeAsObjectsMoveSwitchOffAndComeBack) {
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "m_label": "a", "m_record_ticks": true}],
         "children": [{"name": "B", "components": [{"type": "Probe", "m_label": "b", "m_record_ticks": true}]}]},
        {"name": "C", "components": [{"type": "Probe", "m_label": "c", "m_record_ticks": true}]}]})"));
    // Uses up frame 0 with its Start hooks, so that each call of ticks() below returns the ticks
    // of a single frame.
    h.Step(1, STEP);
    const auto ticks = [this] {
        Recorder::Clear();
        h.Step(1, STEP);
        return Recorder::Joined();
    };
    EXPECT_EQ(ticks(), "a.fixed@1 b.fixed@1 c.fixed@1 a.update@1 b.update@1 c.update@1");
    // C now comes before its new child A, and B moves along with A.
    h.Find("A")->SetParent(h.Find("C"));
    EXPECT_EQ(ticks(), "c.fixed@2 a.fixed@2 b.fixed@2 c.update@2 a.update@2 b.update@2");
    h.Find("C/A/B")->SetActive(false);
    // Disabling the component silences only C's own probe, and its child A goes on ticking. B
    // drops out because its whole object is inactive.
    h.Find("C")->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(ticks(), "a.fixed@3 a.update@3");
    // Both come back at their place in the tree, not at the end of the list.
    h.Find("C")->GetComponent<Probe>()->SetEnabled(true);
    h.Find("C/A/B")->SetActive(true);
    EXPECT_EQ(ticks(), "c.fixed@4 a.fixed@4 b.fixed@4 c.update@4 a.update@4 b.update@4");
}

// Looks ahead in its creation hook.
class Looker : public Component {
    DECLARE_COMPONENT(Looker);

public:
    void OnCreate() override {
        // Finds an object that stands later in the scene and reads its label, which works only if
        // all objects are built and their fields filled before the first hook.
        GameObject* later = Scene::FindWithTag("Later");
        Probe* probe = later ? later->GetComponent<Probe>() : nullptr;
        Recorder::Add(probe ? "found:" + probe->m_label : "not found");
    }
};
REGISTER_COMPONENT(Looker) {}

TEST_F(Hooks, EveryObjectExistsAndIsActiveBeforeTheFirstCreationHook) {
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "A", "components": [{"type": "Looker"}]},
        {"name": "C", "tag": "Later", "components": [{"type": "Probe", "m_label": "c"}]}]})"));
    EXPECT_EQ(Recorder::Joined(), "found:c c.create@-1 c.enable@-1");
}

TEST_F(Hooks, ReactivationRunsEnableAgainButNeverCreateOrStartTwice) {
    ASSERT_TRUE(h.LoadText(TREE_SCENE));
    h.Step();
    Recorder::Clear();
    h.Find("A")->SetActive(false);
    h.Find("A")->SetActive(true);
    h.Find("A/Off")->SetActive(true);
    h.Step();
    // Off was inactive from the start, so switching A off and on doesn't touch it. Its own first
    // activation brings create and enable at once in frame 0 and Start in frame 1.
    EXPECT_EQ(Recorder::Joined(),
              "a.disable@0 b.disable@0 a.enable@0 b.enable@0 off.create@0 off.enable@0 off.start@1");
}

TEST_F(Hooks, DestroyIsImmediateForLookupsAndDeferredForHooks) {
    ASSERT_TRUE(h.LoadText(TREE_SCENE));
    h.Step();
    Recorder::Clear();
    GameObject* a = h.Find("A");
    // Taken before the destruction, since the path can't be looked up afterwards. The reference
    // turns empty once the probe is really gone.
    Ref<Probe> b_probe = h.Get<Probe>("A/B");
    Scene::Destroy(a);
    EXPECT_EQ(h.Find("A"), nullptr);
    // A search by type skips the destroyed A and its child B at once, so C is the first match.
    EXPECT_EQ(Scene::FindFirstObjectByType<Probe>()->m_label, "c");
    EXPECT_TRUE(b_probe); // still there until the end of the frame
    EXPECT_EQ(Recorder::Joined(), "");
    h.Step();
    // Off was never active, so it was never created: it gets no destroy hook either.
    EXPECT_EQ(Recorder::Joined(), "a.disable@1 b.disable@1 a.destroy@1 b.destroy@1");
    EXPECT_FALSE(b_probe);
}

TEST_F(Hooks, ACopyDestroyedInItsOwnCreationHookNeverStarts) {
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Template", "active": false,
        "components": [{"type": "Probe", "m_label": "copy"}]}]})"));
    GameObject* source = h.Find("Template");
    source->GetComponent<Probe>()->action = nullptr;
    // A copy of an inactive object is inactive too, which leaves time to set its action before any
    // hook runs.
    GameObject* copy = Scene::Instantiate(*source);
    copy->GetComponent<Probe>()->action = [](Probe& p, const std::string& hook) {
        if (hook == "enable")
            Scene::Destroy(&p.gameObject());
    };
    copy->SetActive(true);
    h.Step(2);
    EXPECT_EQ(Recorder::Joined(), "copy.create@-1 copy.enable@-1 copy.disable@0 copy.destroy@0");
}

// Makes a copy of its template from its creation hook.
class Spawner : public Component {
    DECLARE_COMPONENT(Spawner);

public:
    Ref<GameObject> m_template;
    void OnCreate() override {
        Recorder::Add("spawner.create");
        // The copy becomes a child of the object whose creation hook is still running.
        Scene::Instantiate(*m_template, &gameObject());
        Recorder::Add("spawner.spawned");
    }
};
REGISTER_COMPONENT(Spawner) {
    r.Field("m_template", &Spawner::m_template);
}

TEST_F(Hooks, InstantiateInsideACreationHookDuringALoadHooksTheCopyOnce) {
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "Spawner", "components": [{"type": "Spawner", "m_template": {"prefab": "TestProbe"}}]},
        {"name": "After", "components": [{"type": "Probe", "m_label": "after"}]}]})"))
        << h.log().Dump();
    // The copy's hooks run inside Instantiate, between the spawner's two entries. The load then
    // goes on with After and must not hook the copy a second time.
    EXPECT_EQ(Recorder::Joined(),
              "spawner.create prefab.create@-1 prefab.enable@-1 spawner.spawned after.create@-1 "
              "after.enable@-1");
    ASSERT_NE(h.Find("Spawner/TestProbe"), nullptr);
    Recorder::Clear();
    h.Step();
    EXPECT_EQ(Recorder::Joined(), "prefab.start@0 after.start@0");
}

TEST_F(Hooks, InstantiateRemapsReferencesIntoTheCopy) {
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "Source", "id": "src", "active": false, "components": [{"type": "Activator", "m_target": "inner"}],
         "children": [{"name": "Inner", "id": "inner"}]},
        {"name": "Outside", "id": "outside"}]})"));
    GameObject* copy = Scene::Instantiate(*h.Find("Source"));
    // A reference to an object inside the copied tree must lead to the copy's own Inner, not to
    // that of the source.
    EXPECT_EQ(copy->GetComponent<Activator>()->m_target.Get(), copy->Find("Inner"));
    EXPECT_NE(copy->Find("Inner"), h.Find("Source/Inner"));
}

TEST_F(Hooks, SceneLoadDestroysTheOldSceneKeepsPersistentObjectsThenNotifies) {
    const std::string dir = UNIPEDE_TEST_FIXTURES;
    // The position in this list is the index that the load calls take.
    h.world().SetSceneList({{"a", dir + "/core/scene_a.json"}, {"b", dir + "/core/scene_b.json"}});
    ASSERT_TRUE(h.world().LoadSceneNow(0)) << h.log().Dump();
    // Exempts Keeper from the destruction of the old scene at the next load.
    h.world().DontDestroyOnLoad(h.Find("Keeper"));
    int loaded = -1;
    Subscription s = h.world().sceneLoaded.Add([&](int index) {
        loaded = index;
        Recorder::Add("loaded");
    });
    h.Step();
    Recorder::Clear();
    h.world().LoadScene(1);
    EXPECT_EQ(h.world().ActiveSceneIndex(), 0); // requests wait for the next frame
    h.Step();
    EXPECT_EQ(loaded, 1);
    // The switch happens at the start of the step, while the frame count is still 0. The old scene
    // is torn down first, then the new one is created and enabled, then the listeners are told,
    // and Start follows in frame 1.
    EXPECT_EQ(Recorder::Joined(), "a.disable@0 a.destroy@0 b.create@0 b.enable@0 loaded b.start@1");
    EXPECT_NE(h.Find("Keeper"), nullptr);
    EXPECT_EQ(h.world().ActiveSceneIndex(), 1);
}
} // namespace
