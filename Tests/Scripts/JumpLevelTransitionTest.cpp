/*
 * Checks the animated figure that jumps into and out of a level. The component's jump and idle
 * calls set animator triggers, and the animation that follows switches the sprites, moves the
 * figure and starts the sounds as frames are stepped. The fixture loads a figure by its root name,
 * keeps pointers to its parts and records what its audio source plays. HideSprite takes effect at
 * once, unlike the triggers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Asset.h"
#include "Scripts/JumpLevelTransition.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/PlayedSounds.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

class JumpFigure : public ::testing::Test {
protected:
    // The figure at root in the level's transitions fixture.
    void Load(const std::string& root) {
        ASSERT_TRUE(h.LoadFixture("transitions/level_transitions.json"))
            << testing::PrintToString(h.Errors());
        figure = h.Get<JumpLevelTransition>(root);
        animator = h.Get<Animator>(root);
        ball = h.Find(root + "/Figure/Ball");
        leg = h.Find(root + "/Figure/Leg");
        moved = h.Find(root + "/Figure");
        // Attached before the first step, so a sound started in that frame would be recorded too.
        played = std::make_unique<PlayedSounds>(*h.Get<AudioSource>(root));
        h.Step(1, DT);
    }
    // The own active flags of Figure, Figure/Ball and Figure/Leg.
    std::vector<bool> Shown() const { return {moved->ActiveSelf(), ball->ActiveSelf(), leg->ActiveSelf()}; }

    Harness h;
    JumpLevelTransition* figure = nullptr;
    Animator* animator = nullptr;
    GameObject* moved = nullptr;
    GameObject* ball = nullptr;
    GameObject* leg = nullptr;
    std::unique_ptr<PlayedSounds> played;
};

struct TriggerCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*call)(JumpLevelTransition&);
    const char* state;
};

class FigureTrigger : public JumpFigure, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(FigureTrigger, OnlySetsItsTrigger) {
    const TriggerCase c = GetParam();
    Load("JumpOff");
    const std::vector<bool> before = Shown();
    c.call(*figure);
    EXPECT_EQ(Shown(), before) << "the call itself switches nothing";
    // The animator takes the trigger up in the next frame, so the state can be read after one
    // step.
    h.Step(1, DT);
    EXPECT_EQ(animator->CurrentState(), c.state);
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 0) << h.log().Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FigureTrigger,
    ::testing::Values(
        TriggerCase{"JumpOn", [](JumpLevelTransition& jump) { jump.JumpOnToLevel(); }, "JumpOn"},
        TriggerCase{"JumpOff", [](JumpLevelTransition& jump) { jump.JumpOffFromLevel(); }, "JumpOff"},
        TriggerCase{"Idle", [](JumpLevelTransition& jump) { jump.SetIdle(); }, "Idle"}),
    [](const auto& p) { return std::string(p.param.name); });

// The level manager's start: "JumpOn", and 1.1 s later the figure hidden and the player shown.
TEST_F(JumpFigure, JumpOnLandsBeforeItIsHiddenAndStaysHidden) {
    Load("JumpOn");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false})) << "nothing shows before the jump";
    figure->JumpOnToLevel();
    h.StepSeconds(1.1, DT);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(moved->LocalPosition(), Vector3(0, 0, 0)) << "landed where the player stands";
    EXPECT_EQ(played->Joined(), "jump_on*");

    figure->HideSprite();
    // HideSprite switches off Ball and Leg and leaves their parent Figure on, so the first flag
    // stays true.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    h.StepSeconds(2.0, DT);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false})) << "the held clip does not show it again";
    // A second call finds the sprites off already and must leave them so.
    figure->HideSprite();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

// The level manager's end: "JumpOff", then the end fade 3 s later.
TEST_F(JumpFigure, JumpOffLeavesWithinASecondAndHidesItself) {
    Load("JumpOff");
    figure->JumpOffFromLevel();
    h.Step(2, DT);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    h.StepSeconds(1.0, DT);
    // No HideSprite call comes before this: the jump's own animation has hidden the sprites and
    // returned to Idle, 1 s and two frames after the call.
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(played->Joined(), "jump_off*");
}

TEST_F(JumpFigure, PlaySFXPlaysTheClipOnceOverTheSourcesOwnClip) {
    Load("JumpOn");
    AudioSource& source = *h.Get<AudioSource>("JumpOn");
    source.SetClip(AssetLibrary::Find<AudioClip>("song_menu"));
    source.Play();
    figure->PlaySFX(AssetLibrary::Find<AudioClip>("land_grass"));
    // The asterisk sets the clip started through PlaySFX apart from the one started with Play.
    EXPECT_EQ(played->Joined(), "song_menu land_grass*");
    // PlaySFX must not assign its clip to the source, or the song would be replaced.
    EXPECT_EQ(source.Clip()->Name(), "song_menu");
}

TEST(JumpFigureSprites, HideSpriteWithNoSpritesChangesNothing) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "Figure", "id": "figure", "components": [
          {"type": "Animator", "m_controller": "JumpFigure"},
          {"type": "AudioSource"},
          {"type": "JumpLevelTransition", "m_animator": "figure", "m_source": "figure", "m_sprites": []}],
         "children": [{"name": "Figure", "children": [{"name": "Ball"}, {"name": "Leg"}]}]},
        {"name": "Other"}]})"))
        << testing::PrintToString(h.Errors());
    // An empty sprite list must not fall back to the figure, its child or some other object, so
    // one of each is checked.
    h.Get<JumpLevelTransition>("Figure")->HideSprite();
    EXPECT_TRUE(h.Find("Figure")->ActiveSelf());
    EXPECT_TRUE(h.Find("Figure/Figure")->ActiveSelf());
    EXPECT_TRUE(h.Find("Other")->ActiveSelf());
}
} // namespace
