/*
 * Drives the KickHint component with kicks and deaths made by hand and watches whether its hint
 * object is active. Three kicks hide the hint, two deaths in a row within three units bring it
 * back, and both counts start over after each change. The last test checks that the scene loader
 * refuses a kick count of 0.
 */
#include <gtest/gtest.h>

#include "Scripts/Player/Legs.h"
#include "Scripts/Player/PlayerHealth.h"
#include "Tests/Support/Harness.h"

namespace {
// The game's player and a hint; kicks are raised on the leg by hand, deaths dealt to the ball.
constexpr const char* SCENE = R"({"objects": [
  {"prefab": "Player", "id": "player"},
  {"name": "Hint", "id": "hint"},
  {"name": "KickHint", "components": [{"type": "KickHint", "m_hint": "hint",
    "m_legs": {"object": "player/leg", "type": "Legs"}, "m_player_health": {"object": "player/ball", "type": "PlayerHealth"},
    "m_kicks_to_leave": 3, "m_deaths_to_return": 2, "m_same_place_distance": 3}]}]})";

class KickHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump();
        legs = h.Get<Legs>("Player/Leg");
        health = h.Get<PlayerHealth>("Player/Ball");
        hint = h.Find("Hint");
        h.Step();
    }
    void Kicks(int count) {
        for (int i = 0; i < count; ++i)
            legs->on_foot_touched_ground_event.Raise();
    }
    // Moves the ball first, so the death happens at x, and makes it damageable again before each
    // blow, so that a second death can follow the first.
    void DieAt(float x) {
        h.Find("Player/Ball")->SetPosition(Vector3(x, 0.5f, 0.0f));
        health->MakePlayerDamagable(true);
        health->ReceiveDamage();
    }

    Harness h;
    Legs* legs = nullptr;
    PlayerHealth* health = nullptr;
    GameObject* hint = nullptr;
};

TEST_F(KickHintTest, ThreeKicksWhileItShowsTakeItAwayAndKicksWhileHiddenDoNotCount) {
    Kicks(2);
    EXPECT_TRUE(hint->ActiveSelf());
    Kicks(1);
    EXPECT_FALSE(hint->ActiveSelf());
    hint->SetActive(true); // shown again by the opening, say
    Kicks(2);
    EXPECT_TRUE(hint->ActiveSelf()) << "the count starts over once it has left";
}

TEST_F(KickHintTest, TwoDeathsInARowAtOnePlaceBringItBackAndDeathsApartDoNot) {
    Kicks(3);
    DieAt(10.0f);
    DieAt(20.0f);
    EXPECT_FALSE(hint->ActiveSelf()) << "ten units apart";
    // 22.5 lies 2.5 from the last death at 20, within the limit of 3, whereas 10 and 20 were too
    // far apart. Each death is thus measured against the one before it.
    DieAt(22.5f);
    EXPECT_TRUE(hint->ActiveSelf());
    Kicks(2);
    EXPECT_TRUE(hint->ActiveSelf()) << "it stays for three more kicks";
    Kicks(1);
    EXPECT_FALSE(hint->ActiveSelf());
    DieAt(22.5f);
    EXPECT_FALSE(hint->ActiveSelf()) << "the deaths that brought it back count no more";
}

TEST(KickHintData, CountsBelowOneAreRefused) {
    Harness h;
    std::string scene = SCENE;
    // 21 is the length of the text being replaced, quotes included.
    scene.replace(scene.find("\"m_kicks_to_leave\": 3"), 21, "\"m_kicks_to_leave\": 0");
    EXPECT_FALSE(h.LoadText(scene));
    EXPECT_NE(h.log().Dump().find("m_kicks_to_leave"), std::string::npos) << h.log().Dump();
}
} // namespace
