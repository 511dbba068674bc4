/*
 * Runs LevelManager through a whole level inside a LevelFlowWorld: start, jump-on, checkpoint,
 * reset, end, and the move to the next scene. The tests raise the events that drive it, step to
 * just before and just after a due time, and read the recorded animation triggers, the analytics
 * reports and the saved PlayerData. Input and time scale are static, so the fixture puts them
 * back. The last groups cover balls that leave the ground's bounds, kits with a part switched off,
 * and level numbers that do not fit the scene list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/LevelFlowWorld.h"

namespace {
using Strings = std::vector<std::string>;
constexpr float FRAME = LevelFlowWorld::FRAME;

// Compares x and y only; a difference in z goes unnoticed. The path in the message tells which
// object was off.
void ExpectAt(const GameObject& object, Vector3 expected) {
    EXPECT_NEAR(object.Position().x, expected.x, 1e-4f) << object.Path();
    EXPECT_NEAR(object.Position().y, expected.y, 1e-4f) << object.Path();
}

// Gives the first parameter of that name, or nullopt when the event has none.
std::optional<CustomEvent::Parameter> Parameter(const CustomEvent& event, const std::string& name) {
    for (const CustomEvent::Parameter& p : event.Parameters())
        if (p.name == name)
            return p;
    return std::nullopt;
}

class LevelFlow : public ::testing::Test {
protected:
    void SetUp() override { TouchMovableJoystick::ToggleInput(true); }
    void TearDown() override {
        TouchMovableJoystick::ToggleInput(true);
        // The pause tests set the scale to 0, and a failed assertion could leave it there and stop
        // the clock for the tests after it.
        Time::SetTimeScale(1.0f);
    }

    void Load(const LevelSetup& setup) { ASSERT_TRUE(w.Load(setup)) << w.h.log().Dump(); }
    bool InputOn() const { return TouchMovableJoystick::IsInputEnabled(); }

    LevelFlowWorld w;
};

// --- Start ---

struct StartCase {
    const char* name;
    int level;
    int highest_before; // 0: fresh saved data
    int highest_after;
    // The test switches input off before loading, so true means that the start hook itself
    // switched it on.
    bool input_switched_on;
};

class LevelStart : public LevelFlow, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelStart, StartHookUnlocksTheLevelReportsItAndTurnsInputOnOnlyForReturningPlayers) {
    const StartCase& c = GetParam();
    // With 0 nothing is written, so the manager meets saved data that has no highest level set by
    // the test.
    if (c.highest_before > 0)
        PlayerData::SetHighestLevel(c.highest_before);
    TouchMovableJoystick::ToggleInput(false);
    // The jump-on is left out because it switches input on itself and would hide what the start
    // hook does.
    Load({.level = c.level, .jump_on = false});
    w.Step();

    EXPECT_EQ(PlayerData::HighestLevel(), c.highest_after);
    EXPECT_EQ(InputOn(), c.input_switched_on);
    ASSERT_EQ(w.Reported(), Strings{"levelStarted"});
    EXPECT_EQ(w.analytics->Events()[0].Parameters(),
              (std::vector<CustomEvent::Parameter>{{"levelNumber", c.level}}));
}

// The saved level only goes up: level 5 over 3 gives 5, while level 3 over 9 leaves 9. Level 1 on
// fresh data is the one case where input stays off.
INSTANTIATE_TEST_SUITE_P(
    LevelManager, LevelStart,
    ::testing::Values(StartCase{"FreshDataOnLevelOneLeavesInputToTheIntro", 1, 0, 1, false},
                      StartCase{"LevelAboveTheHighestRaisesIt", 5, 3, 5, true},
                      StartCase{"ReplayedLevelKeepsTheHighest", 3, 9, 9, true}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

TEST_F(LevelFlow, JumpOnHidesThePlayerThenShowsItStartsTheMusicAndTurnsInputOn) {
    Load({.level = 2, .jump_on = true});
    // The first step runs inside the creation hook.
    EXPECT_FALSE(w.PlayerRoot().ActiveSelf());
    EXPECT_FALSE(InputOn());
    w.Step();
    EXPECT_EQ(w.triggers.Taken(), Strings{"fade.FadeIn"});
    EXPECT_FALSE(InputOn()) << "the start hook leaves the switch to the jump-on";

    // One frame before the due time nothing may have happened yet; together with the next check
    // this pins the trigger to a single frame.
    w.StepUntil(1.0 - FRAME);
    EXPECT_TRUE(w.triggers.TakenBy("jump_on").empty());
    w.StepUntil(1.0);
    EXPECT_EQ(w.triggers.TakenBy("jump_on"), Strings{"JumpOn"});

    w.StepUntil(2.1 - FRAME);
    EXPECT_FALSE(w.PlayerRoot().ActiveSelf());
    // The figure's own ball is still the visible one here. At 2.1 s the two change places, so that
    // one ball is seen at any time.
    EXPECT_TRUE(w.h.Find("Kit/JumpOn/Ball")->ActiveSelf());
    w.StepUntil(2.1 + FRAME);
    EXPECT_TRUE(w.PlayerRoot().ActiveSelf());
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(w.h.Find("Kit/JumpOn/Ball")->ActiveSelf());
    EXPECT_EQ(w.h.Get<AudioSource>("Kit/Music")->Clip()->Name(), "song_level_a");
}

// The kit's jump-on figure stands at the origin, away from both places the ball may start.
class JumpOnPlace : public LevelFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(JumpOnPlace, FigureJumpsOnWhereTheBallStarts) {
    const bool from_checkpoint = GetParam();
    // Level 4 is loaded below, so a saved 4 makes the checkpoint count, and 0 stands for none
    // reached.
    PlayerData::SetCurrentCheckpointLevel(from_checkpoint ? 4 : 0);
    Load({.level = 4, .jump_on = true});
    const Vector3 start = from_checkpoint ? w.CheckpointPosition() : Vector3(-3, 0);
    w.StepUntil(1.0);
    ASSERT_EQ(w.triggers.TakenBy("jump_on"), Strings{"JumpOn"});
    ExpectAt(*w.h.Find("Kit/JumpOn"), start);
    w.StepUntil(2.1 + FRAME);
    ASSERT_TRUE(w.PlayerRoot().ActiveSelf());
    ExpectAt(w.Ball(), start);
}

INSTANTIATE_TEST_SUITE_P(LevelManager, JumpOnPlace, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "FromTheCheckpoint" : "FromTheScenePosition");
                         });

TEST_F(LevelFlow, WithoutTheJumpOnTheLevelOnlyFadesIn) {
    Load({.level = 2, .jump_on = false});
    EXPECT_TRUE(w.PlayerRoot().ActiveSelf());
    w.StepSeconds(3.0);
    EXPECT_EQ(w.triggers.Taken(), Strings{"fade.FadeIn"});
    // The music is started by the jump-on, so without it no clip has been set even after three
    // seconds.
    EXPECT_EQ(w.h.Get<AudioSource>("Kit/Music")->Clip(), nullptr);
}

// Hears OnNewLevelStartedEvent from a creation hook that runs before the manager's.
class NewLevelListener : public Component {
    DECLARE_COMPONENT(NewLevelListener);

public:
    void OnCreate() override {
        // The listener is placed first in the scene, so its hook runs before the manager's. The
        // manager can be found already, which lets the listener subscribe in time for an event
        // raised during creation.
        LevelManager* manager = Scene::FindFirstObjectByType<LevelManager>();
        m_listener = manager->OnNewLevelStartedEvent.Add([this] {
            ++heard;
            // The checkpoint's x is 10. Reading it inside the handler shows that the ball was
            // moved before the event was raised, not merely by the end of the frame.
            ball_placed = World::Current().FindByPath("Kit/Player/Ball")->Position().x == 10.0f;
        });
    }
    int heard = 0;
    bool ball_placed = false;

private:
    Subscription m_listener;
};
REGISTER_COMPONENT(NewLevelListener) {}

TEST_F(LevelFlow, NewLevelStartedIsRaisedOnceAtTheEndOfTheCreationHook) {
    PlayerData::SetCurrentCheckpointLevel(4);
    Load({.level = 4,
          .first_objects = R"({"name": "Listener", "components": [{"type": "NewLevelListener"}]},)"});
    w.StepSeconds(1.0);
    const NewLevelListener& listener = *w.h.Get<NewLevelListener>("Listener");
    EXPECT_EQ(listener.heard, 1);
    EXPECT_TRUE(listener.ball_placed);
}

// --- Checkpoint and reset ---

struct CheckpointCase {
    const char* name;
    int saved_checkpoint_level;
    int level;
    bool with_checkpoint;
    bool starts_at_checkpoint; // else at its scene position; resets follow the same rule
};

class CheckpointRule : public LevelFlow, public ::testing::WithParamInterface<CheckpointCase> {};

TEST_P(CheckpointRule, BallStartsAndRespawnsAtTheCheckpointOnlyWhenItIsThisLevels) {
    const CheckpointCase& c = GetParam();
    PlayerData::SetCurrentCheckpointLevel(c.saved_checkpoint_level);
    Load({.level = c.level, .with_checkpoint = c.with_checkpoint});
    const Vector3 scene_position(-3, 0);
    ExpectAt(w.Ball(), c.starts_at_checkpoint ? w.CheckpointPosition() : scene_position);

    // Two deaths, so that a reset which works once but spoils the stored respawn place would show.
    for (int death = 0; death < 2; ++death) {
        w.Step();
        // Carried well away first, since a ball that had not moved could pass without any reset.
        w.Ball().SetPosition(Vector3(20, 5));
        w.Health().ReceiveDamage();
        // The reset is over 1.9 s after the damage, so two seconds leave the manager ready for the
        // next death.
        w.StepSeconds(2.0);
        // Without this level's checkpoint the ball begins at its scene position, (-3, 0), but
        // comes back to the kit's starting point, which is a separate value.
        ExpectAt(w.Ball(), c.starts_at_checkpoint ? w.CheckpointPosition() : w.StartPosition());
    }
}

// The rule needs three things together: a saved level, equal to the loaded one, in a scene that
// has a checkpoint. A saved 4 does not count in level 6, nor in a level 4 without a checkpoint.
INSTANTIATE_TEST_SUITE_P(LevelManager, CheckpointRule,
                         ::testing::Values(CheckpointCase{"ThisLevelsCheckpoint", 4, 4, true, true},
                                           CheckpointCase{"AnotherLevelsCheckpoint", 4, 6, true, false},
                                           CheckpointCase{"LevelWithoutCheckpoint", 4, 4, false, false},
                                           CheckpointCase{"NoCheckpointReached", 0, 4, true, false}),
                         [](const ::testing::TestParamInfo<CheckpointCase>& param) {
                             return std::string(param.param.name);
                         });

struct ResetCase {
    const char* name;
    bool by_damage; // else ResetLevel()
    Strings reported_after_start;
};

class Reset : public LevelFlow, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(Reset, CoversMovesTheBallHomeBehindTheCoverAndUncoversOnItsTimeline) {
    Load({.level = 3, .jump_on = false});
    w.Step();
    int resets = 0;
    bool reset_before_uncovering = false;
    // The handler samples the state while the event is being raised. Input and damage must still
    // be off then, so that listeners finish before the player can act.
    Subscription listener = w.Manager().OnLevelResetEvent.Add([&] {
        ++resets;
        reset_before_uncovering = !InputOn() && !w.Health().IsDamagable();
    });
    // Carried off by a hazard.
    GameObject& ball = w.Ball();
    GameObject& carrier = *w.h.Find("Kit/Statue");
    // Hung under another object, the ball would be moved along by it, so the reset has to restore
    // the parent as well as the position.
    ball.SetParent(&carrier);
    ball.SetPosition(Vector3(30, 4));
    // Drops the level's opening fade, so the checks below see only what the reset triggers.
    w.triggers.Clear();
    // The times below count from here: the cover starts at 0.5 s, the ball goes home at 1.2 s, and
    // the screen is uncovered at 1.9 s.
    const double t0 = Time::TimeSinceStartPrecise();
    if (GetParam().by_damage)
        w.Health().ReceiveDamage();
    else
        w.Manager().ResetLevel();

    EXPECT_FALSE(InputOn());
    EXPECT_FALSE(w.Health().IsDamagable());
    w.Health().ReceiveDamage(); // ignored: no second reset
    w.StepUntil(t0 + 0.5 - FRAME);
    EXPECT_TRUE(w.triggers.Taken().empty());
    w.StepUntil(t0 + 0.5);
    EXPECT_EQ(w.triggers.Taken(), Strings{"fade.FadeOut"});

    w.StepUntil(t0 + 1.2 - FRAME);
    // The ball stays where the hazard holds it until the cover has closed, so the player does not
    // see the jump home.
    EXPECT_EQ(ball.Parent(), &carrier);
    w.StepUntil(t0 + 1.2 + FRAME);
    EXPECT_EQ(ball.Parent(), &w.PlayerRoot());
    ExpectAt(ball, w.StartPosition());
    EXPECT_EQ(ball.GetComponent<Rigidbody2D>()->BodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FALSE(InputOn());

    w.StepUntil(t0 + 1.9 - FRAME);
    EXPECT_EQ(resets, 0);
    w.StepUntil(t0 + 1.9 + FRAME);
    EXPECT_EQ(w.triggers.Taken(), (Strings{"fade.FadeOut", "fade.FadeIn"}));
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(reset_before_uncovering);
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(w.Health().IsDamagable());
    // Damage adds one "playerDied" in spite of the second hit; a direct ResetLevel adds none.
    EXPECT_EQ(w.Reported(), GetParam().reported_after_start);
}

INSTANTIATE_TEST_SUITE_P(
    LevelManager, Reset,
    ::testing::Values(ResetCase{"AfterDamageReportsTheDeath", true, {"levelStarted", "playerDied"}},
                      ResetCase{"ByResetLevelReportsNoDeath", false, {"levelStarted"}}),
    [](const ::testing::TestParamInfo<ResetCase>& param) { return std::string(param.param.name); });

TEST_F(LevelFlow, PauseHoldsTheReset) {
    Load({.level = 3, .jump_on = false});
    w.Step();
    w.Ball().SetPosition(Vector3(30, 4));
    w.Health().ReceiveDamage();
    // Stops 0.2 s short of the moment when the ball is moved home.
    w.StepSeconds(1.0);
    Time::SetTimeScale(0.0f);
    // The reset waits on scaled time, so 200 frames at scale 0 do not bring it any closer.
    w.Step(200);
    ExpectAt(w.Ball(), Vector3(30, 4));
    Time::SetTimeScale(1.0f);
    // 1.0 + 0.2 s of running time reaches the 1.2 s mark; the extra frame covers rounding.
    w.StepSeconds(0.2 + FRAME);
    ExpectAt(w.Ball(), w.StartPosition());
}

// --- End ---

struct EndCase {
    // With scene_count scenes, level is also the index of the level's own scene, so the highest
    // valid index is scene_count - 1.
    const char* name;
    int scene_count;
    int level;
    int highest_before;
    int highest_after;
    int next_scene;
    double cover_time; // after the end event
    double load_time;
};

class LevelEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(LevelEnd, SavesProgressCoversTheScreenAndLoadsTheNextScene) {
    const EndCase& c = GetParam();
    LevelFlowWorld w(c.scene_count);
    PlayerData::SetHighestLevel(c.highest_before);
    // Set to this level so that the 0 expected after the end shows the checkpoint being cleared.
    PlayerData::SetCurrentCheckpointLevel(c.level);
    ASSERT_TRUE(w.Load({.level = c.level, .jump_on = false})) << w.h.log().Dump();
    w.StepSeconds(2.0);
    w.triggers.Clear();
    const double t0 = Time::TimeSinceStartPrecise();
    // Raised by hand, so the timeline starts at t0 without the statue's own sequence before it.
    w.Ender().on_level_ended.Raise();
    EXPECT_EQ(w.Reported(), (Strings{"levelStarted", "levelCompleted"}));
    // Saved at once: a game closed during the jump-off keeps the level.
    EXPECT_EQ(PlayerData::CurrentCheckpointLevel(), 0);
    EXPECT_EQ(PlayerData::HighestLevel(), c.highest_after);

    w.StepUntil(t0 + 1.0);
    EXPECT_EQ(PlayerData::HighestLevel(), c.highest_after) << "the next-level step unlocks nothing more";

    w.StepUntil(t0 + c.cover_time - FRAME);
    EXPECT_EQ(w.triggers.TakenBy("fade"), Strings{});
    w.StepUntil(t0 + c.cover_time);
    EXPECT_EQ(w.triggers.TakenBy("fade"), Strings{"EndLevel"});

    // In all four cases the load comes two seconds after the cover: 3.0 + 2.0 = 5.0, or 1.5 + 2.0
    // = 3.5 on the way to the main menu.
    w.StepUntil(t0 + c.load_time);
    EXPECT_EQ(w.h.world().ActiveSceneIndex(), -1) << "the load is done at the start of the next frame";
    w.Step();
    EXPECT_EQ(w.h.world().ActiveSceneIndex(), c.next_scene);
    EXPECT_NE(w.h.Find("NextScene"), nullptr);
}

// With 15 scenes, level 7 leads to scene 8 and unlocks it. Level 13 leads to the closing scene 14,
// which is no level, so the highest stays 13. With 9 scenes the indices end at 8, so level 8 still
// saves 9 but has no scene 9 to load and goes to scene 0 after the shorter wait.
INSTANTIATE_TEST_SUITE_P(
    LevelManager, LevelEnd,
    ::testing::Values(EndCase{"NewLevelUnlocksTheNext", 15, 7, 7, 8, 8, 3.0, 5.0},
                      EndCase{"ReplayedLevelUnlocksNothing", 15, 3, 9, 9, 4, 3.0, 5.0},
                      EndCase{"LastLevelLeadsToTheClosingScene", 15, 13, 13, 13, 14, 3.0, 5.0},
                      EndCase{"LevelBeforeTheEndOfTheListLeadsToTheMainMenu", 9, 8, 8, 9, 0, 1.5, 3.5}),
    [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

TEST_F(LevelFlow, EndlevelEndsTheLevelLikeTheStatueReportingTheTimeSinceTheStartHook) {
    Load({.level = 13, .jump_on = false});
    w.Step(); // the start hook
    const double started = Time::TimeSinceStartPrecise();
    w.StepSeconds(1.0);
    // A death and its reset lie inside the measured span. If they restarted the clock, the
    // reported time would be about a second too short.
    w.Health().ReceiveDamage();
    w.StepSeconds(2.0);
    Time::SetTimeScale(0.0f);
    w.Step(100); // a pause does not count
    Time::SetTimeScale(1.0f);
    w.StepSeconds(0.5);
    const double ended = Time::TimeSinceStartPrecise();
    w.Manager().Endlevel();

    ASSERT_EQ(w.Reported(), (Strings{"levelStarted", "playerDied", "levelCompleted"}));
    const CustomEvent& completed = w.analytics->Events()[2];
    // The value is a variant, so the expected side has to be one too, and this also checks that
    // the number was sent as an integer.
    EXPECT_EQ(Parameter(completed, "levelNumber")->value, (std::variant<int32_t, float>{13}));
    EXPECT_NEAR(std::get<float>(Parameter(completed, "timeToComplete")->value), ended - started, 1e-4);
    // The jump-off is not triggered inside the Endlevel call itself; it takes the next step.
    EXPECT_EQ(w.triggers.TakenBy("jump_off"), Strings{});
    w.Step();
    EXPECT_EQ(w.triggers.TakenBy("jump_off"), Strings{"JumpOff"});
    w.StepSeconds(5.0);
    EXPECT_EQ(w.h.world().ActiveSceneIndex(), 14);
}

// The jump-off figure leaves from the statue in the ball's place: one ball is seen, not two.
class JumpOffPlace : public LevelFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(JumpOffPlace, PlayerGoesWhenTheFigureJumpsOffAndStaysWithoutIt) {
    const bool jump_off = GetParam();
    Load({.level = 2, .jump_on = false, .jump_off = jump_off});
    w.Step();
    w.Ender().on_level_ended.Raise();
    w.Step();
    EXPECT_EQ(w.triggers.TakenBy("jump_off"), jump_off ? Strings{"JumpOff"} : Strings{});
    // The figure stands in for the ball, so the player is hidden exactly when there is a figure to
    // take over.
    EXPECT_EQ(w.PlayerRoot().ActiveSelf(), !jump_off);
}

INSTANTIATE_TEST_SUITE_P(LevelManager, JumpOffPlace, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "WithTheJumpOff" : "WithoutIt");
                         });

TEST_F(LevelFlow, WithoutTheJumpOffTheNextLevelStepStillWaitsTheEndDelay) {
    Load({.level = 2, .jump_on = false, .jump_off = false});
    w.Step();
    w.triggers.Clear();
    const double t0 = Time::TimeSinceStartPrecise();
    w.Ender().on_level_ended.Raise();
    // The same three seconds as with the figure: the wait belongs to the end of the level, not to
    // the animation.
    w.StepUntil(t0 + 3.0 - FRAME);
    EXPECT_EQ(w.triggers.TakenBy("fade"), Strings{});
    w.StepUntil(t0 + 3.0);
    EXPECT_EQ(w.triggers.TakenBy("fade"), Strings{"EndLevel"});
    EXPECT_EQ(w.triggers.TakenBy("jump_off"), Strings{});
}

TEST_F(LevelFlow, OnceTheSceneLoadHasStartedDamageReportsNoDeathAndStartsNoReset) {
    Load({.level = 5, .jump_on = false});
    w.Step();
    w.Ender().on_level_ended.Raise();
    // One second after the end event the next-level step runs; the extra frame makes sure it is
    // behind us.
    w.StepSeconds(1.0 + FRAME);
    w.triggers.Clear();
    w.Health().ReceiveDamage();
    // A reset would have begun its fade 0.5 s after the damage. The steps stop just short of 3.0 s
    // after the end, when the level's own cover would add a fade and blur the result.
    w.StepSeconds(1.9);
    EXPECT_EQ(w.Reported(), (Strings{"levelStarted", "levelCompleted"}));
    EXPECT_EQ(w.triggers.TakenBy("fade"), Strings{});
    w.Ender().on_level_ended.Raise();
    EXPECT_EQ(w.Reported().size(), 2u) << "the end event no longer reaches the manager either";
}

// --- Out of the world ---

// A floor over x -10..10 and y -1.5..-0.5, a switched-off floor up to x 81, and a trigger on the
// ground layer far to the left, which no ball lands on.
constexpr const char* GROUND = R"(,
    {"name": "Floor", "layer": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "m_size": [20, 1]}]},
    {"name": "LaterFloor", "layer": "Ground", "active": false, "position": [80, -1],
     "components": [{"type": "BoxCollider2D", "m_size": [2, 1]}]},
    {"name": "Mist", "layer": "Ground", "position": [-100, 0],
     "components": [{"type": "BoxCollider2D", "m_is_trigger": true}]})";

TEST(LevelBound, ABallBesideOrBelowTheGroundByMoreThanTheMarginIsDamagedAndPutBackAboveItNever) {
    // The solid floors span x -10 to 81 and reach down to y -1.5. With the margin the limits are x
    // -20 and 91 and y -11.5, and the cases lie on both sides of each. Height has no limit, as 500
    // shows. At x -30 the ball would be inside if the trigger at -100 counted as ground.
    const struct {
        Vector3 at;
        bool damaged;
    } cases[] = {
        {{-21, 0}, true}, {{-19, 0}, false}, // the margin is 10 units
        {{92, 0}, true},  {{90, 0}, false},  // the switched-off floor counts
        {{0, -12}, true}, {{0, -11}, false}, {{0, 500}, false}, {{-30, 0}, true}, // the trigger does not
    };
    for (const auto& c : cases) {
        // A case with damage ends while its reset still holds input off, and the switch is static,
        // so it would carry over into the next world.
        TouchMovableJoystick::ToggleInput(true);
        LevelFlowWorld w;
        ASSERT_TRUE(w.Load({.level = 3, .jump_on = false, .last_objects = GROUND})) << w.h.log().Dump();
        w.Step();
        w.Ball().SetPosition(c.at);
        // Long enough for a damaged ball to be back at the start, which the reset does after 1.2
        // s.
        w.StepSeconds(1.2 + FRAME);
        const bool died = w.Reported() == Strings{"levelStarted", "playerDied"};
        EXPECT_EQ(died, c.damaged) << c.at.x << ", " << c.at.y;
        if (c.damaged)
            ExpectAt(w.Ball(), w.StartPosition());
    }
    TouchMovableJoystick::ToggleInput(true);
}
} // namespace

namespace {
struct MissingPart {
    const char* inner_id; // switched off in the level kit
    const char* message;
};

class MissingSceneContent : public ::testing::TestWithParam<MissingPart> {};

// A level scene without what the manager needs is reported and left idle, not crashed on.
TEST_P(MissingSceneContent, IsReportedAndTheManagerStaysIdle) {
    LevelFlowWorld w;
    // The kit's part is switched off by an override and not removed, so the manager has to look
    // for an active one. The references it is given are otherwise those of a working level.
    const std::string scene = std::string(R"({"objects": [
        {"prefab": "LevelKit", "id": "kit", "overrides": {")") +
                              GetParam().inner_id + R"(": {"active": false}}},
        {"name": "LevelManager", "components": [{"type": "LevelManager", "m_Level": 1,
            "m_starting_point": "kit/start", "m_jump_level_animation": "kit/jump_off",
            "m_jump_on_level_animation": "kit/jump_on"}]}]})";
    ASSERT_TRUE(w.h.LoadText(scene)) << w.h.log().Dump();
    // Several frames, so that a manager which reports the problem but keeps running would get the
    // chance to fail.
    w.Step(10);
    EXPECT_TRUE(w.h.log().Contains(LogLevel::Error, GetParam().message)) << w.h.log().Dump();
    // Idle means disabled: the component switches itself off and its object stays in the scene.
    EXPECT_FALSE(w.h.Get<LevelManager>("LevelManager")->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Parts, MissingSceneContent,
    ::testing::Values(MissingPart{"statue", "LevelManager: the level needs an active LevelEnder to run"},
                      MissingPart{"fade",
                                  "LevelManager: the level needs an active SceneTransitions to run"}));
} // namespace

namespace {
// The level's number against the scene list: how the level is opened decides what can be checked.
struct LevelNumberCase {
    const char* name;
    int level;
    int opened_as; // index in the list of 15, or -1 for a scene built from text
    bool loads;
    const char* message; // an error when it does not load, else a warning or ""
};

class LevelNumber : public ::testing::TestWithParam<LevelNumberCase> {};

TEST_P(LevelNumber, MustBeTheScenesIndex) {
    const LevelNumberCase& c = GetParam();
    LevelFlowWorld w;
    LevelSetup setup;
    setup.level = c.level;
    // A negative index stands for a scene built from text, which has no place in the list to
    // compare the level with.
    const bool loaded = c.opened_as < 0 ? w.Load(setup) : w.LoadAsScene(setup, c.opened_as);
    EXPECT_EQ(loaded, c.loads) << w.h.log().Dump();
    // An empty message asks for no warnings at all. Otherwise the same text is looked for as a
    // warning when the scene loads and as an error when it does not.
    if (std::string(c.message).empty())
        EXPECT_EQ(w.h.log().Count(LogLevel::Warning), 0) << w.h.log().Dump();
    else
        EXPECT_TRUE(w.h.log().Contains(c.loads ? LogLevel::Warning : LogLevel::Error, c.message))
            << w.h.log().Dump();
}

// A level outside 0 to 14 is refused however the scene was opened. Inside that range, a scene
// opened by index must match it, so 5 in scene 3 fails, while 4 in a scene without an index can
// only be warned about.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelNumber,
    ::testing::Values(LevelNumberCase{"ItsOwnIndex", 3, 3, true, ""},
                      LevelNumberCase{"AnotherIndex", 5, 3, false,
                                      "LevelManager: LevelManager.m_Level: is 5 in scene 3; it must be the "
                                      "scene's index"},
                      LevelNumberCase{"PastTheListOpenedByIndex", 30, 3, false,
                                      "LevelManager.m_Level: is 30, outside the scene list (0 to 14)"},
                      LevelNumberCase{"PastTheListOpenedFromAFile", 30, -1, false,
                                      "LevelManager.m_Level: is 30, outside the scene list (0 to 14)"},
                      LevelNumberCase{"Negative", -1, -1, false, "LevelManager.m_Level: is -1, outside"},
                      LevelNumberCase{"FromAFile", 4, -1, true,
                                      "LevelManager.m_Level: is 4 and cannot be checked in a scene opened "
                                      "from a file"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });
} // namespace
