/*
 * Checks the thorn spawner of the boss fight and the thorns it shoots. A scene is built as text
 * from a few settings, loading it makes the pool, and StartSpawning begins the repeated cycle of
 * aim, anticipation, shot and rest. The guide line follows the player during the aim, the
 * direction is then locked, and the thorn flies along it until it shows its effect and returns to
 * the pool. The tests read the pool's children to see which thorns are out, and the last one
 * checks that bad settings are refused at load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Core/Time.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Render/LineRenderer.h"
#include "Scripts/Obstacles/BossThorns.h"
#include "Scripts/Obstacles/FinalBossThornSpawner.h"
#include "Scripts/Player/PlayerHealth.h"
#include "Tests/Support/Harness.h"

namespace {
// One 64th is exact in binary, so whole and half seconds are whole numbers of frames: 32 frames
// are exactly 0.5 seconds.
constexpr float FRAME = 1.0f / 64.0f;

// The settings that the tests vary. The defaults make a cycle of 1 + 0.5 + 1 = 2.5 seconds with
// the first shot at 1.5. The player's position is JSON text, pasted into the scene as it is.
struct Spawner {
    int pool_size = 3;
    float aim = 1.0f;
    float anticipation = 0.5f;
    float rest = 1.0f;
    std::string player_position = "[10, 0]";
};

// The ball, the spawn point at the origin, an inactive thorn template, the pool's parent, the
// guide line and the spawner.
std::string SpawnerScene(const Spawner& s) {
    return R"({"objects": [
    {"name": "Player", "children": [
        {"name": "Ball", "id": "ball", "tag": "Player", "position": )" +
           s.player_position + R"(, "components": [
            {"type": "Rigidbody2D", "m_body_type": "kinematic"}, {"type": "CircleCollider2D", "m_radius": 0.5},
            {"type": "PlayerMovementController"}, {"type": "AudioSource"},
            {"type": "PlayerHealth", "m_source": "ball", "m_damage_sound": "damage", "m_movementController": "ball"}]}
    ]},
    {"name": "Spawn", "id": "spawn"},
    {"name": "Template", "id": "template", "active": false, "components": [
        {"type": "CircleCollider2D", "m_is_trigger": true},
        {"type": "BossThorns", "m_thorns": "visible", "m_destory_particles": "effect", "m_speed": 2}],
     "children": [{"name": "Visible", "id": "visible"}, {"name": "Effect", "id": "effect", "active": false}]},
    {"name": "Pool", "id": "pool"},
    {"name": "Guide", "id": "guide", "active": false, "components": [
        {"type": "LineRenderer", "m_positions": [[0, 0, 0], [0, 0, 0]]}]},
    {"name": "Spawner", "components": [{"type": "FinalBossThornSpawner", "thorn": "template", "poolSize": )" +
           std::to_string(s.pool_size) + R"(, "spawnPoint": "spawn", "aimTime": )" + std::to_string(s.aim) +
           R"(, "shootAnticipation": )" + std::to_string(s.anticipation) + R"(, "shootDuration": )" +
           std::to_string(s.rest) + R"(, "objectsParent": "pool", "m_player_transform": "ball",
        "m_guide_line": "guide", "m_guide_line_normal_color": [1, 1, 1, 1], "m_guide_line_shot_color": [1, 0, 0, 1]}]}
    ]})";
}

class ThornSpawner : public ::testing::Test {
protected:
    // The time scale is static, so a test that stops time would otherwise stop it for the next one
    // too.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    void Load(const Spawner& s = {}) {
        ASSERT_TRUE(h.LoadText(SpawnerScene(s))) << h.log().Dump();
        ball = h.Find("Player/Ball");
        guide = h.Find("Guide");
        m_pool = h.Find("Pool");
        h.Step(1, FRAME);
    }
    void Start() { h.Get<FinalBossThornSpawner>("Spawner")->StartSpawning(); }
    // The pool's children in their order, so an index names the same thorn throughout a test.
    std::vector<GameObject*> Thorns() const {
        std::vector<GameObject*> thorns;
        GameObject& pool = *m_pool;
        for (size_t i = 0; i < pool.ChildCount(); ++i)
            thorns.push_back(pool.Child(i));
        return thorns;
    }
    // The pooled thorns that are out.
    std::vector<int> Out() const {
        std::vector<int> out;
        const std::vector<GameObject*> thorns = Thorns();
        for (size_t i = 0; i < thorns.size(); ++i)
            if (thorns[i]->ActiveSelf())
                out.push_back(static_cast<int>(i));
        return out;
    }

    Harness h;
    GameObject* ball = nullptr;
    GameObject* guide = nullptr;
    GameObject* m_pool = nullptr;
};

TEST_F(ThornSpawner, BuildsThePoolOnceAndReusesItsThornsInTurn) {
    Load();
    ASSERT_EQ(Thorns().size(), 3u);
    EXPECT_TRUE(Out().empty()) << "every pooled thorn waits inactive";
    Start();
    // Shots at 1.5, 4.0, 6.5 and 9.0 seconds; each thorn is out for a little over 7 seconds.
    std::vector<int> shot_order;
    // A thorn counts as shot in the frame in which it is out but was not out in the frame before.
    std::vector<int> before = Out();
    for (int frame = 0; frame < 10 * 64; ++frame) {
        h.Step(1, FRAME);
        for (int i : Out())
            if (std::find(before.begin(), before.end(), i) == before.end())
                shot_order.push_back(i);
        before = Out();
    }
    // Thorn 0 leaves at 1.5 seconds and is back a little after 8.5, just in time for the fourth
    // shot at 9.0.
    EXPECT_EQ(shot_order, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(Thorns().size(), 3u) << "shots create nothing";
}

TEST_F(ThornSpawner, AimsWithTheGuideLineThenShootsAlongTheDirectionLockedAtTheEndOfTheAim) {
    Load();
    Start();
    EXPECT_TRUE(guide->ActiveSelf());
    h.Step(32, FRAME);
    LineRenderer& line = *guide->GetComponent<LineRenderer>();
    EXPECT_EQ(line.GetPosition(1), Vector3(10, 0, 0)) << "the line follows the player while aiming";
    h.StepSeconds(0.5, FRAME); // the aim ends
    // The aim ended one second after the start, so this move comes too late: neither the line nor
    // the shot may turn upward.
    ball->SetPosition(Vector3(0, 10, 0));
    h.StepSeconds(0.25, FRAME);
    EXPECT_TRUE(guide->ActiveSelf()) << "still shown during the anticipation";
    EXPECT_EQ(line.GetPosition(1), Vector3(10, 0, 0)) << "but no longer following";
    // The extra frame carries the time past 1.5 seconds, so the shot has surely happened before
    // the checks.
    h.StepSeconds(0.25 + FRAME, FRAME); // the shot
    EXPECT_FALSE(guide->ActiveSelf()) << "hidden after the shot";
    GameObject& thorn = *Thorns()[0];
    ASSERT_TRUE(thorn.ActiveSelf());
    EXPECT_NEAR(thorn.GetRotation().ZAngle(), 270.0f, 1e-3f) << "straight right turns it by -90 degrees";
    const Vector3 shot_at = thorn.Position();
    h.StepSeconds(1.0, FRAME);
    // The template's speed is 2, so one second of flight is two units.
    EXPECT_NEAR(thorn.Position().x - shot_at.x, 2.0f, 0.05f);
    EXPECT_NEAR(thorn.Position().y, 0.0f, 1e-5f) << "the thorn ignores where the player went";
    // The time is now a little past 2.75 seconds, and the second cycle began its aim at 2.5.
    h.StepSeconds(0.25, FRAME);
    EXPECT_TRUE(guide->ActiveSelf()) << "the next aim shows the line again";
}

TEST_F(ThornSpawner, AThornOnThePlayerStaysPutDamagesOncePerEntryAndEndsItsEffectWithItsTriggerOff) {
    // The player stands on the spawn point, so the aim has no length and no direction.
    Load({.player_position = "[0, 0]"});
    PlayerHealth& health = *ball->GetComponent<PlayerHealth>();
    int damages = 0;
    Subscription listener = health.on_damage_received_event.Add([&] { ++damages; });
    Start();
    h.StepSeconds(1.5 + FRAME, FRAME);
    GameObject& thorn = *Thorns()[0];
    ASSERT_TRUE(thorn.ActiveSelf());
    BossThorns& thorns = *thorn.GetComponent<BossThorns>();
    thorns.OnTriggerEnter(*ball->GetComponent<Collider2D>());
    EXPECT_EQ(damages, 1);
    health.MakePlayerDamagable(false);
    thorns.OnTriggerEnter(*ball->GetComponent<Collider2D>());
    EXPECT_EQ(damages, 1) << "a player that is not damagable takes no damage";

    // About five seconds after the shot the thorn is in its last stage: its effect is playing, but
    // it is not yet back in the pool.
    h.StepSeconds(5.0, FRAME);
    EXPECT_EQ(thorn.Position(), Vector3()) << "a zero direction leaves the thorn where it was placed";
    EXPECT_FALSE(thorn.GetComponent<Collider2D>()->IsEnabled()) << "no trigger while only the effect shows";
    // Child 1 is the effect, since the copies keep the template's order of visible part first and
    // effect second.
    EXPECT_TRUE(thorn.Child(1)->ActiveSelf()) << "the effect shows";
    h.StepSeconds(2.0, FRAME);
    EXPECT_FALSE(thorn.ActiveSelf()) << "back in the pool";
    EXPECT_TRUE(thorn.GetComponent<Collider2D>()->IsEnabled());
}

TEST_F(ThornSpawner, AShotWithAnEmptyPoolIsSkippedWithAWarning) {
    // The cycle is 0.5 + 0 + 0.5 = 1 second, with shots at 0.5 and 1.5. The only thorn stays out
    // for about 7 seconds, so the second shot finds none.
    Load({.pool_size = 1, .aim = 0.5f, .anticipation = 0.0f, .rest = 0.5f});
    Start();
    h.StepSeconds(2.0, FRAME);
    EXPECT_NE(h.log().Contains(LogLevel::Warning, "pool is empty"), false) << h.log().Dump();
    EXPECT_EQ(Out(), std::vector<int>{0});
}

TEST_F(ThornSpawner, TimeScaleZeroHaltsTheCyclesAndTheFlight) {
    Load();
    Start();
    h.StepSeconds(1.5 + FRAME, FRAME);
    GameObject& thorn = *Thorns()[0];
    const Vector3 at = thorn.Position();
    Time::SetTimeScale(0.0f);
    // At normal speed these 200 frames would last 3.125 seconds and move the thorn 6.25 units.
    h.Step(200, FRAME);
    EXPECT_EQ(thorn.Position(), at);
    EXPECT_FALSE(guide->ActiveSelf());
}

TEST(ThornSpawnerData, AnEmptyOrOutsizedPoolOrACycleThatIsNotPositiveIsRefusedNamingTheField) {
    // Each case spoils one rule and names the text the error must contain. The rest of -1 is
    // refused although the sum 1 + 0.5 - 1 is still positive, so a negative part is enough.
    const struct {
        Spawner spawner;
        const char* field;
    } cases[] = {
        {{.pool_size = 0}, "poolSize"},
        // Gigabytes and seconds of copies at load.
        {{.pool_size = 1000000}, "poolSize: must be 1 to 256, is 1000000"},
        {{.aim = 0.0f, .anticipation = 0.0f, .rest = 0.0f}, "aimTime"},
        {{.rest = -1.0f}, "aimTime"},
    };
    for (const auto& c : cases) {
        // A new harness for each case, so the first error belongs to this case.
        Harness h;
        EXPECT_FALSE(h.LoadText(SpawnerScene(c.spawner))) << c.field;
        ASSERT_FALSE(h.Errors().empty());
        EXPECT_NE(h.Errors()[0].find("Spawner"), std::string::npos) << h.Errors()[0];
        EXPECT_NE(h.Errors()[0].find(c.field), std::string::npos) << h.Errors()[0];
    }
}
} // namespace
