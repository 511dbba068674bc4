/*
 * Plays the boss fight inside a small level and checks its timing, its order and its one-time
 * effects. The fixture adds a JSON scene with the boss, two gems, a thorn spawner and an eclipse
 * to the level kit, loads it and steps one frame. The tests then call the component handlers
 * directly, advance the simulated time and look at animator triggers, active objects, the ball's
 * place, joystick input and the gem count. Joystick input and the time scale are static and
 * outlive a test, so the fixture sets them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Scripts/EclipseScene.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Obstacles/BossAreaTrigger.h"
#include "Scripts/Obstacles/BossGem.h"
#include "Scripts/Obstacles/BossGemHint.h"
#include "Scripts/Obstacles/BossManager.h"
#include "Tests/Support/LevelFlowWorld.h"

namespace {
constexpr double FRAME = LevelFlowWorld::FRAME;

// The boss area beside the level kit: the entrance, the boss with its animator, body, gem camera,
// gems and obstacles on both sides, its thorn spawner, and the eclipse.
constexpr const char* BOSS = R"(,
    {"name": "Area", "position": [100, 100], "components": [{"type": "BoxCollider2D", "m_is_trigger": true},
        {"type": "BossAreaTrigger", "m_player_start_point": "start_point", "m_boss": "boss",
         "m_musicManager": "kit/music"}]},
    {"name": "StartPoint", "id": "start_point", "position": [10, 2]},
    {"name": "Impostor", "tag": "Player", "position": [-50, 50], "components": [{"type": "BoxCollider2D"}]},
    {"name": "InitialPosition", "id": "initial", "position": [12, 2]},
    {"name": "FinalPosition", "id": "final", "position": [20, 4]},
    {"name": "Boss", "id": "boss", "position": [30, 0], "components": [
        {"type": "Animator", "m_controller": "TriggerProbe"}, {"type": "AudioSource"},
        {"type": "BossManager", "m_audio_source": "boss", "m_bossThorns": "spawner", "m_animator": "boss",
         "m_body": "body", "m_destroy_gem_camera": "gem_camera", "m_gems_positions": ["gem_spot_0", "gem_spot_1"],
         "m_left_obstacles": ["left_a", "left_b"], "m_right_obstacles": ["right_a"],
         "m_player_health": "kit/ball", "m_controller": "kit/ball", "m_final_scene": "eclipse",
         "m_musicManager": "kit/music", "m_player_final_position": "final", "m_player_initial_position": "initial"}],
     "children": [
        {"name": "Body", "id": "body"},
        {"name": "GemCamera", "id": "gem_camera", "active": false},
        {"name": "GemSpot0", "id": "gem_spot_0", "position": [-3, 1]},
        {"name": "GemSpot1", "id": "gem_spot_1", "position": [3, 1]},
        {"name": "LeftA", "id": "left_a"}, {"name": "LeftB", "id": "left_b"}, {"name": "RightA", "id": "right_a"},
        $gems
    ]},
    {"name": "Spawner", "id": "spawner", "components": [{"type": "FinalBossThornSpawner", "thorn": "template",
        "poolSize": 3, "spawnPoint": "spawner", "aimTime": 1, "shootAnticipation": 0.5, "shootDuration": 1,
        "objectsParent": "spawner", "m_player_transform": "kit/ball", "m_guide_line": "guide",
        "m_guide_line_normal_color": [1, 1, 1, 1], "m_guide_line_shot_color": [1, 0, 0, 1]}],
     "children": [
        {"name": "Template", "id": "template", "active": false, "components": [
            {"type": "CircleCollider2D", "m_is_trigger": true},
            {"type": "BossThorns", "m_thorns": "visible", "m_destory_particles": "effect", "m_speed": 2}],
         "children": [{"name": "Visible", "id": "visible"}, {"name": "Effect", "id": "effect", "active": false}]},
        {"name": "Guide", "id": "guide", "active": false, "components": [
            {"type": "LineRenderer", "m_positions": [[0, 0, 0], [0, 0, 0]]}]}
    ]},
    {"name": "GemHint", "components": [{"type": "BossGemHint", "m_gems": ["gem0", "gem1"],
        "m_ball": "kit/ball", "m_hint": "hint", "m_reach": 2, "m_show_time": 6}]},
    {"name": "Hint", "id": "hint", "active": false},
    {"name": "Eclipse", "id": "eclipse", "position": [200, 100], "components": [
        {"type": "BoxCollider2D", "m_is_trigger": true}, {"type": "Animator", "m_controller": "TriggerProbe"},
        {"type": "AudioSource", "m_clip": "explosion"},
        {"type": "EclipseScene", "m_anim": "eclipse", "m_player_target_position": "eclipse_spot",
         "m_audio_source": "eclipse", "m_levelManager": "manager"}],
     "children": [{"name": "Spot", "id": "eclipse_spot", "position": [-160, -97, 1]}]})";

// Gem 0 lies at the boss's foot, gem 1 four units to its right.
std::string Gem(int index) {
    // The index goes into the ids as well as the names, so that a gem refers to its own parts. Gem
    // 1 gets the ids gem1, stone1, vfx1 and shine1, and names itself as the owner of its collider
    // and audio source.
    const std::string i = std::to_string(index);
    return R"({"name": "Gem)" + i + R"(", "id": "gem)" + i + R"(", "position": [)" +
           std::to_string(index * 4) +
           R"(, 0], "components": [
        {"type": "CircleCollider2D", "m_is_trigger": true}, {"type": "AudioSource"},
        {"type": "BossGem", "m_boss_manager": "boss", "m_player_health": "kit/ball", "m_vfx": "vfx)" +
           i + R"(", "m_gem": "stone)" + i + R"(", "m_circleCollider": "gem)" + i +
           R"(", "m_shine": "shine)" + i + R"(", "m_gem_index": )" + i + R"(, "m_audiosource": "gem)" + i +
           R"(", "m_sfx": "explosion"}],
     "children": [{"name": "Stone", "id": "stone)" +
           i + R"("}, {"name": "Vfx", "id": "vfx)" + i + R"(", "active": false},
        {"name": "Shine", "id": "shine)" +
           i +
           R"(", "active": false, "components": [{"type": "SpriteRenderer", "m_color": [1, 0.5, 0, 0]}]}]})";
}

// Fixture that loads the fight afresh for each test and offers short ways to reach the ball, the
// boss, the gems and the entrance.
class BossFight : public ::testing::Test {
protected:
    void SetUp() override {
        std::string boss = BOSS;
        // The marker is five characters long, hence the 5. Both gems become children of the boss,
        // which is why their paths start with "Boss/". Without the marker in the scene text, find
        // returns npos and replace throws.
        boss.replace(boss.find("$gems"), 5, Gem(0) + ", " + Gem(1));
        LevelSetup setup;
        setup.level = 13;
        setup.last_objects = boss;
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(w.Load(setup)) << w.h.log().Dump();
        w.Step();
        w.triggers.Watch(w.h.Get<Animator>("Boss"), "boss");
        w.triggers.Watch(w.h.Get<Animator>("Eclipse"), "eclipse");
        TouchMovableJoystick::ToggleInput(true);
    }
    void TearDown() override {
        TouchMovableJoystick::ToggleInput(true);
        Time::SetTimeScale(1.0f);
    }
    Collider2D& BallCollider() { return *w.Ball().GetComponent<Collider2D>(); }
    // This is the rigid body of the ball, not the "Boss/Body" object that the entrance reveals.
    Rigidbody2D& Body() { return *w.Ball().GetComponent<Rigidbody2D>(); }
    bool Shown(const std::string& path) { return w.h.Find(path)->ActiveSelf(); }
    // Calls the handler itself, so the ball can enter the area from wherever it is, without flying
    // to (100, 100).
    void Enter() { w.h.Get<BossAreaTrigger>("Area")->OnTriggerEnter(BallCollider()); }
    BossGem& GemAt(int i) { return *w.h.Get<BossGem>("Boss/Gem" + std::to_string(i)); }
    int GemsDestroyed() {
        BossManager& boss = *w.h.Get<BossManager>("Boss");
        // Reads the counter by its field name through the component registry. The cast has to
        // match the declared type of the field: the compiler cannot check it, so a change of type
        // there needs a change here.
        return *static_cast<int*>(
            ComponentRegistry::Find(boss)->FindField("m_num_gems_destroyed")->address(boss));
    }
    double Now() const { return Time::TimeSinceStartPrecise(); }

    LevelFlowWorld w{15};
};

TEST_F(BossFight, TheEntranceGlidesTheBallStoppedShowsTheBossStartsTheSongAndReturnsInputOnce) {
    EXPECT_FALSE(Shown("Boss/Body")) << "hidden at creation";
    Body().SetVelocity(Vector2(3, 3));
    const double t0 = Now();
    Enter();
    EXPECT_FALSE(TouchMovableJoystick::IsInputEnabled());
    for (int i = 0; i < 20; ++i) { // the glide
        // The check comes before the step, so the first pass already proves that entering cleared
        // the velocity of (3, 3) at once.
        EXPECT_EQ(Body().Velocity(), Vector2()) << "frame " << i;
        w.Step();
    }
    const float left = Vector2::Distance(w.Ball().Position().XY(), Vector2(10, 2));
    EXPECT_LT(left, 1.0f);
    // This entry falls in the wait between the glide and the boss's appearance. The time below
    // still counts from the first entry, so a restart of the sequence would make "Show" come too
    // late.
    Enter(); // a second entry
    // The glide takes a third of a second and the wait after it one second, so "Show" is due about
    // 1.33 seconds after the entry.
    EXPECT_NEAR(w.When([&] { return !w.triggers.TakenBy("boss").empty(); }, 3.0) - t0, 1.0 / 3.0 + 1.0,
                3 * FRAME);
    EXPECT_EQ(w.triggers.TakenBy("boss"), std::vector<std::string>{"Show"});
    const double input_back = w.When([] { return TouchMovableJoystick::IsInputEnabled(); }, 25.0);
    EXPECT_NEAR(input_back - t0, 20.33, 3 * FRAME);
    Enter();
    // Input came back at about 20.33 seconds, so this ends near 21.83. The spawner starts its aim
    // at about 21.3 and keeps the guide line up for 1 + 0.5 seconds, so the line is still visible
    // here.
    w.StepSeconds(1.5);
    EXPECT_EQ(w.triggers.TakenBy("boss"), std::vector<std::string>{"Show"}) << "the area fired once";
    EXPECT_TRUE(Shown("Spawner/Guide")) << "the spawner aims about 21.3 seconds after the entry";
}

TEST_F(BossFight, APlayerObjectWithoutAControllerIsReportedAndTheAreaAndTheEclipseWaitForTheBall) {
    // It has the "Player" tag and a collider, which is enough to look like the player to a
    // trigger, but no movement controller.
    Collider2D& impostor = *w.h.Get<Collider2D>("Impostor");
    const struct {
        const char* owner;
        std::function<void(Collider2D&)> enter;
    } triggers[] = {
        {"BossAreaTrigger", [&](Collider2D& c) { w.h.Get<BossAreaTrigger>("Area")->OnTriggerEnter(c); }},
        {"EclipseScene", [&](Collider2D& c) { w.h.Get<EclipseScene>("Eclipse")->OnTriggerEnter(c); }},
    };
    for (const auto& trigger : triggers) {
        trigger.enter(impostor);
        w.Step(2);
        EXPECT_TRUE(w.h.log().Contains(
            LogLevel::Error, std::string(trigger.owner) + ": the \"Player\" object 'Impostor' has no "
                                                          "PlayerMovementController to move; it is ignored"))
            << w.h.log().Dump();
        EXPECT_TRUE(TouchMovableJoystick::IsInputEnabled()) << trigger.owner << " started";
        // The same trigger now gets the real ball. Had the rejected object used up the one-time
        // entry, input would stay enabled here.
        trigger.enter(BallCollider());
        EXPECT_FALSE(TouchMovableJoystick::IsInputEnabled())
            << trigger.owner << " is still armed for the ball";
        // The ball's entry has just switched input off, and the next pass expects it on after the
        // impostor's entry.
        TouchMovableJoystick::ToggleInput(true);
    }
}

TEST_F(BossFight, AGemBreaksOnceTellsTheBossAtOnceAndTheFirstOneHidesItsSideAndCarriesTheBallBack) {
    GemAt(0).OnFootTouched();
    EXPECT_EQ(GemsDestroyed(), 1) << "told in the same frame";
    EXPECT_FALSE(w.h.Get<Collider2D>("Boss/Gem0")->IsEnabled());
    EXPECT_FALSE(w.Health().IsDamagable());
    EXPECT_TRUE(Shown("Boss/GemCamera"));
    // The gem's index selects the camera spot: gem 0 uses the first entry of m_gems_positions.
    EXPECT_EQ(w.h.Find("Boss/GemCamera")->Position(), w.h.Find("Boss/GemSpot0")->Position());
    GemAt(0).OnFootTouched();
    EXPECT_EQ(GemsDestroyed(), 1) << "a second touch is ignored";

    w.StepSeconds(1.0);
    EXPECT_FALSE(Shown("Boss/Gem0/Stone")) << "broken after about 0.75 seconds";
    EXPECT_TRUE(Shown("Boss/Gem0/Vfx"));
    EXPECT_FALSE(Shown("Boss/Gem0/Shine"));
    // Together with the second above, this is 1.5 seconds after the touch plus one frame, the
    // moment at which the obstacles of the gem's side disappear. The right side stays, because gem
    // 0 stands for the left one.
    w.StepSeconds(0.5 + FRAME);
    EXPECT_FALSE(Shown("Boss/LeftA"));
    EXPECT_FALSE(Shown("Boss/LeftB"));
    EXPECT_TRUE(Shown("Boss/RightA"));
    EXPECT_FALSE(TouchMovableJoystick::IsInputEnabled());
    // Undamagable through the carry, which ends about 3.8 seconds after the break.
    const double t0 = Now() - 1.5 - FRAME;
    const double back = w.When([&] { return w.Health().IsDamagable(); }, 5.0);
    // The parts add up to about 3.83 seconds: 1.5 until the obstacles go, a pause of 1, a third of
    // a second of carrying and 1 more before damage is allowed again.
    EXPECT_NEAR(back - t0, 1.5 + 1.0 + 1.0 / 3.0 + 1.0, 4 * FRAME);
    EXPECT_TRUE(TouchMovableJoystick::IsInputEnabled());
    EXPECT_LT(Vector2::Distance(w.Ball().Position().XY(), Vector2(12, 2)), 1.0f);
    EXPECT_FALSE(Shown("Boss/GemCamera"));
}

TEST_F(BossFight, ADamageStopsTheBreakWithTheGemCountedItsColliderOffAndItStillShown) {
    GemAt(1).OnFootTouched();
    // Half a second is less than the 0.75 or so that a break takes, so the damage below lands in
    // the middle of the fade.
    w.StepSeconds(0.5); // the shine fades in
    SpriteRenderer& shine = *w.h.Get<SpriteRenderer>("Boss/Gem1/Shine");
    const float alpha = shine.GetColor().a;
    EXPECT_GT(alpha, 0.0f);
    // Raises the event directly instead of hurting the player, who cannot be damaged while a gem
    // breaks.
    w.Health().on_damage_received_event.Raise();
    w.StepSeconds(1.0);
    // Exact equality is right for this float: once the fade has stopped, nothing may write the
    // colour again.
    EXPECT_EQ(shine.GetColor().a, alpha) << "the fade stopped where it was";
    EXPECT_TRUE(Shown("Boss/Gem1/Stone"));
    EXPECT_FALSE(Shown("Boss/Gem1/Vfx"));
    EXPECT_FALSE(w.h.Get<Collider2D>("Boss/Gem1")->IsEnabled());
    EXPECT_EQ(GemsDestroyed(), 1);
    // The damage stops only the gem's own sequence. The boss was told at the touch, and its
    // sequence goes on to hide the obstacles.
    EXPECT_FALSE(Shown("Boss/RightA")) << "gem 1 stands for the right side";
    EXPECT_TRUE(Shown("Boss/LeftA"));
}

TEST_F(BossFight, TheSecondGemKillsTheBossCarriesTheBallToItsEndAndTheEclipseWaitsForTheDeathEvent) {
    GemAt(0).OnFootTouched();
    // Longer than the 3.83 seconds of the first gem's sequence, so the second break starts with
    // the ball released and damagable.
    w.StepSeconds(5.0);
    ASSERT_TRUE(w.Health().IsDamagable());
    GemAt(1).OnFootTouched();
    const double t0 = Now();
    w.StepSeconds(1.5 + FRAME);
    EXPECT_EQ(w.triggers.TakenBy("boss").back(), "Die");
    EXPECT_FALSE(Shown("Boss/GemCamera"));
    EXPECT_FALSE(Shown("Boss/RightA"));
    // Now five seconds have passed since the second touch. The carry to the final position is over
    // by 1.5 + 3 + 0.33 = 4.83, so the ball is near (20, 4) and not at the initial position.
    w.StepSeconds(3.0 + 0.5);
    EXPECT_LT(Vector2::Distance(w.Ball().Position().XY(), Vector2(20, 4)), 1.0f) << "never carried back";
    const double back = w.When([] { return TouchMovableJoystick::IsInputEnabled(); }, 20.0);
    // Input stays off long after the carry: 1.5 + 3 + 0.33 + 14.5 gives about 19.33 seconds from
    // the second touch.
    EXPECT_NEAR(back - t0, 1.5 + 3.0 + 1.0 / 3.0 + 14.5, 4 * FRAME);
    EXPECT_TRUE(w.triggers.TakenBy("eclipse").empty()) << "no eclipse without the death event";
    // The eclipse hangs on this call alone, not on elapsed time: nearly twenty seconds after the
    // kill it has still received no trigger.
    w.h.Get<BossManager>("Boss")->OnDeathAnimationFInished();
    w.Step();
    EXPECT_EQ(w.triggers.TakenBy("eclipse"), std::vector<std::string>{"ShowSun"});
}

TEST_F(BossFight, SceneDataCanResetTheBossAndRestoreABrokenGem) {
    GemAt(0).OnFootTouched();
    // Past the 1.5 seconds at which the left obstacles go, so there is something to restore.
    w.StepSeconds(2.0);
    ASSERT_FALSE(Shown("Boss/LeftA"));
    ASSERT_FALSE(Shown("Boss/Gem0/Stone"));
    // As an animation event or a button calls them: no code does.
    for (const auto& [target, operation] :
         {std::pair<Component*, const char*>{w.h.Get<BossManager>("Boss"), "ResetBoss"},
          {&GemAt(0), "EnablePlatform"}}) {
        // The operation is looked up by its name as a string, so renaming either method breaks
        // this binding at run time and not at compile time.
        OperationBinding binding;
        binding.target = target;
        binding.operation = operation;
        binding.Invoke();
    }
    EXPECT_EQ(GemsDestroyed(), 0);
    for (const char* obstacle : {"Boss/LeftA", "Boss/LeftB", "Boss/RightA"})
        EXPECT_TRUE(Shown(obstacle)) << obstacle;
    EXPECT_TRUE(Shown("Boss/Gem0/Stone"));
    EXPECT_FALSE(Shown("Boss/Gem0/Vfx"));
    EXPECT_TRUE(w.h.Get<Collider2D>("Boss/Gem0")->IsEnabled());
}

// A release by a gem that leaves it whole shows how a gem breaks, for a while; one that breaks it,
// one far from every unbroken gem and one without a direction show nothing.
TEST_F(BossFight, AMissByAnUnbrokenGemShowsTheHintForAWhile) {
    BossGemHint& hint = *w.h.Get<BossGemHint>("GemHint");
    const Vector2 down(0, -1);
    // The cases share one world and run in order: the gem broken in the second case is still
    // broken in the third. Each case lasts 6.5 seconds, long enough for the boss to finish
    // carrying the ball before the next one places it.
    struct Case {
        const char* name;
        Vector3 ball;
        Vector2 release;
        bool break_gem0;
        bool shown;
    };
    // The gems stand at x = 30 and x = 34 and the reach is 2. A ball at (31.5, 0.5) is about 1.58
    // from gem 0, so the hint shows. At (30, 0.5) with gem 0 broken, gem 1 is about 4 away, so it
    // does not.
    for (const Case& c : {Case{"a miss beside gem 0", {31.5f, 0.5f, 0}, down, false, true},
                          Case{"a kick that breaks gem 0", {30, 0.5f, 0}, down, true, false},
                          Case{"a miss by broken gem 0", {30, 0.5f, 0}, down, false, false},
                          Case{"a release far from the gems", {40, 0.5f, 0}, down, false, false},
                          Case{"a release without a direction", {34, 0.5f, 0}, Vector2(), false, false},
                          Case{"a miss by gem 1", {34.5f, 0.5f, 0}, down, false, true}}) {
        w.Ball().SetPosition(c.ball);
        // The release comes before the break, so the hint cannot be decided at this moment. It has
        // to wait and see whether the gem survives.
        hint.OnTouchEnded(c.release);
        if (c.break_gem0)
            GemAt(0).OnFootTouched();
        w.StepSeconds(0.5);
        EXPECT_EQ(Shown("Hint"), c.shown) << c.name;
        // With the half second above this makes 6.5 seconds, which covers the show time of 6 and
        // the short delay before the hint appears.
        w.StepSeconds(6.0);
        EXPECT_FALSE(Shown("Hint")) << c.name << ": hidden again";
    }
}

TEST_F(BossFight, TimeScaleZeroHaltsTheGlideTheCarriesAndTheFade) {
    Enter();
    // Three frames put the ball inside the glide, so the halt catches a sequence that is already
    // running.
    w.Step(3);
    Time::SetTimeScale(0.0f);
    w.Step(300);
    EXPECT_TRUE(w.triggers.TakenBy("boss").empty()) << "the glide and the wait after it halted";
    // This break starts while time stands still. The touch is accepted, but neither the fade nor
    // the boss's wait may advance, so the stone and the obstacles stay.
    GemAt(0).OnFootTouched();
    w.Step(300);
    EXPECT_TRUE(Shown("Boss/Gem0/Stone"));
    EXPECT_TRUE(Shown("Boss/LeftA"));
}

TEST_F(BossFight, TheEclipseDrawsTheBallInOnceHidesThePlayerPlaysItsSoundAndEndsTheLevelOnItsEvent) {
    EclipseScene& eclipse = *w.h.Get<EclipseScene>("Eclipse");
    eclipse.OnTriggerEnter(BallCollider());
    EXPECT_FALSE(TouchMovableJoystick::IsInputEnabled());
    EXPECT_TRUE(Body().IsKinematic());
    w.StepSeconds(0.5);
    EXPECT_EQ(w.triggers.TakenBy("eclipse"), std::vector<std::string>{"FinalAnimation"});
    // The spot is a child of the eclipse at (200, 100, 0) with the offset (-160, -97, 1), which
    // gives (40, 3, 1).
    EXPECT_EQ(w.Ball().Position(), Vector3(40, 3, 1)) << "placed on the spot, all three coordinates";
    EXPECT_FALSE(w.PlayerRoot().ActiveSelf());
    eclipse.OnTriggerEnter(BallCollider());
    w.StepSeconds(1.5);
    EXPECT_TRUE(w.h.Get<AudioSource>("Eclipse")->IsPlaying());
    EXPECT_EQ(w.triggers.TakenBy("eclipse"), std::vector<std::string>{"FinalAnimation"}) << "once";
    // The level ends through this call, which an animation event makes in the game, and not when
    // the sound or a timer runs out.
    eclipse.OnAnimationFinished();
    w.Step();
    EXPECT_EQ(w.Reported().back(), "levelCompleted");
}
} // namespace
