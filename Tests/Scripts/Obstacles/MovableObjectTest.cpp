/*
 * Steps scenes with moving platforms frame by frame and checks when a deck starts, where it halts
 * and what sends it home. The fixture loads one JSON scene, and its helpers put the ball on a deck
 * and read the mover's state back through named fields. A landing is recognised by the ball's
 * parent changing to the deck, which LandOn waits for before a test goes on. Damage given through
 * the ball's health starts the delayed return. The last test builds a level of its own to compare
 * that return with the level's own reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Obstacles/CarryPlatform.h"
#include "Scripts/Obstacles/MovableObject.h"
#include "Scripts/Player/PlayerHealth.h"
#include "Tests/Support/Fields.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/LevelFlowWorld.h"

namespace {
// Frame counts in the loops below convert at 50 to the second, so 30 frames are 0.6 s and 600 are
// 12 s.
constexpr float STEP = 0.02f;

class MovingPlatform : public ::testing::Test {
protected:
    // A failed load ends SetUp with a fatal failure, and gtest then skips the test body, so the
    // pointers are not used unset.
    void SetUp() override {
        ASSERT_TRUE(h.LoadFixture("obstacles/moving_platforms.json")) << h.log().Dump();
        ball = h.Find("Player/Ball");
        body = ball->GetComponent<Rigidbody2D>();
        health = ball->GetComponent<PlayerHealth>();
        Frames(1);
    }
    void Frames(int frames) { h.Step(frames, STEP); }
    void Seconds(double seconds) { h.StepSeconds(seconds, STEP); }

    GameObject& Deck(const std::string& platform) { return *h.Find(platform + "/Deck"); }
    MovableObject& Mover(const std::string& platform) { return *h.Get<MovableObject>(platform); }
    // The field is looked up by a string, so the compiler will not notice a rename in
    // MovableObject; the text here must be changed with it.
    bool IsMoving(const std::string& platform) { return FieldOf<bool>(Mover(platform), "is_moving"); }
    // Index of the waypoint the deck is heading for. It can run one past the end: after the halt
    // at W2, the last of three, it is 3.
    int NextPoint(const std::string& platform) { return FieldOf<int>(Mover(platform), "m_next_point_index"); }
    Vector3 Point(const std::string& platform, const std::string& point) {
        return h.Find(platform + "/" + point)->Position();
    }
    bool Carried(const std::string& platform) { return ball->Parent() == &Deck(platform); }

    // Drops the ball from a little above the deck and steps until it rides it (at most a second).
    bool LandOn(const std::string& platform) {
        // A ball at rest on a deck sits about 0.7 above the deck's position, so 1.2 leaves a fall
        // of roughly half a unit.
        ball->SetPosition(Deck(platform).Position() + Vector3(0.0f, 1.2f));
        body->SetVelocity({0.0f, 0.0f});
        // A ball that already has the deck as its parent costs no frame. Otherwise the loop ends
        // in the very frame of the landing, which lets callers check what happened in that frame.
        for (int i = 0; i < 50 && !Carried(platform); ++i)
            Frames(1);
        return Carried(platform);
    }
    // A hop that takes the ball out of the deck's trigger area and back down onto the deck
    // moving at speed.
    void Hop(float speed = 0.0f) { body->SetVelocity({speed, 4.5f}); }

    Harness h;
    GameObject* ball = nullptr;
    Rigidbody2D* body = nullptr;
    PlayerHealth* health = nullptr;
};

TEST_F(MovingPlatform, WaitingPlatformStartsAtTheFirstLandingAndLaterLandingsDoNotRestartIt) {
    Seconds(1.0);
    EXPECT_EQ(Deck("Waiting").Position(), Point("Waiting", "W0"));
    EXPECT_FALSE(IsMoving("Waiting"));

    ASSERT_TRUE(LandOn("Waiting"));
    EXPECT_TRUE(IsMoving("Waiting")) << "starts in the landing's frame";
    // Ten frames at 2 units per second are 0.4 units at most; asking for 0.2 leaves room for a
    // rest before the walk.
    Frames(10);
    const float travelled = Deck("Waiting").Position().x;
    EXPECT_GT(travelled, 0.2f);

    // The sideways speed equals the deck's, so the ball comes down on the deck although it has
    // moved on meanwhile.
    Hop(2.0f);
    bool left = false;
    // Ends only after the ball has been off the deck and is carried again. Sixty frames move the
    // deck at most 2.4 units, 2.8 with the first ten, so it is still short of W1 at 4 units and
    // the next index must still be 1.
    for (int i = 0; i < 60 && !(left && Carried("Waiting")); ++i) {
        const float before = Deck("Waiting").Position().x;
        Frames(1);
        left = left || !Carried("Waiting");
        EXPECT_GE(Deck("Waiting").Position().x, before) << "never sent back to the start";
    }
    ASSERT_TRUE(left && Carried("Waiting")) << "the hop left the trigger area and landed again";
    EXPECT_EQ(NextPoint("Waiting"), 1);
}

TEST_F(MovingPlatform, HaltsAtTheLastWaypointUntilTheDamageResetsIt) {
    ASSERT_TRUE(LandOn("Waiting"));
    Seconds(4.0); // 4 + 2 units at 2 per second, and the rests
    EXPECT_EQ(Deck("Waiting").Position(), Point("Waiting", "W2"));
    EXPECT_TRUE(Carried("Waiting"));
    EXPECT_NEAR(ball->Position().y, Point("Waiting", "W2").y + 0.7f, 0.02f) << "carried up to it";
    // The flag stays true after the walk has ended, which is what tells a halted deck from one
    // that waits for its first landing.
    EXPECT_TRUE(IsMoving("Waiting")) << "halted, not waiting";
    EXPECT_EQ(NextPoint("Waiting"), 3);

    Hop();
    Seconds(1.5);
    EXPECT_EQ(Deck("Waiting").Position(), Point("Waiting", "W2")) << "a landing does not move it on";

    health->ReceiveDamage();
    // The two waits bracket the 1.2 s delay: after 1.1 s the deck must not have moved, and at 1.24
    // s, two frames past the delay, it must be home.
    Seconds(1.1);
    EXPECT_EQ(Deck("Waiting").Position(), Point("Waiting", "W2"));
    Seconds(0.14);
    EXPECT_EQ(Deck("Waiting").Position(), Point("Waiting", "W0")) << "back 1.2 s after the damage";
    EXPECT_FALSE(IsMoving("Waiting"));
    EXPECT_EQ(NextPoint("Waiting"), 1);
    Seconds(1.0);
    EXPECT_EQ(Deck("Waiting").Position(), Point("Waiting", "W0")) << "and waits for the next landing";
}

TEST_F(MovingPlatform, PlatformMovingFromTheStartLoopsAndNeverResets) {
    std::vector<int> visits;
    // Damage right at the start shows that a platform which moves without a landing does not react
    // to it; a reset would break the order of visits below.
    health->ReceiveDamage();
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        // A stay of several frames is entered once, because a waypoint equal to the last entry is
        // skipped. The list opens with 1, since the deck has left L0 by the first look.
        for (int p = 0; p < 3; ++p)
            if (Deck("Looping").Position() == Point("Looping", "L" + std::to_string(p)) &&
                (visits.empty() || visits.back() != p))
                visits.push_back(p);
    }
    // 4 + 2.83 + 2.83 units a lap at 2 per second: two laps and a little in 12 s.
    EXPECT_EQ(visits, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
}

// Disabling must put the deck home and drop the damage listener. If the listener stayed, enabling
// again would add a second one for Waiting and the count at the end would be 4.
TEST_F(MovingPlatform, ReactivatedPlatformStartsOverFromItsStartPoint) {
    ASSERT_TRUE(LandOn("Waiting"));
    Seconds(0.5);
    ball->SetPosition(Vector3(-20.0f, 0.5f)); // back on the floor, out of the way
    Frames(1);
    ASSERT_EQ(ball->Parent(), h.Find("Player"));
    h.Find("Waiting")->SetActive(false);
    h.Find("Looping")->SetActive(false);
    // Checked while both are still inactive, so the return has to happen on disabling and not on
    // the next enabling.
    EXPECT_EQ(Deck("Waiting").Position(), Point("Waiting", "W0"));
    EXPECT_EQ(Deck("Looping").Position(), Point("Looping", "L0"));
    h.Find("Waiting")->SetActive(true);
    h.Find("Looping")->SetActive(true);
    Seconds(0.5);
    EXPECT_EQ(Deck("Waiting").Position(), Point("Waiting", "W0")) << "waits again";
    EXPECT_FALSE(IsMoving("Waiting"));
    EXPECT_TRUE(IsMoving("Looping"));
    EXPECT_NEAR(Deck("Looping").Position().x, 21.0f, 0.06f) << "a fresh walk from L0, a unit in 0.5 s";
    // Waiting, OneWay and Pair listen; Waiting once, after its second enable.
    EXPECT_EQ(health->on_damage_received_event.ListenerCount(), 3u);
}

TEST_F(MovingPlatform, BallThatJumpsOffGetsItsParentBackAndStaysBehind) {
    ASSERT_TRUE(LandOn("Waiting"));
    Frames(5);
    // The ball goes left while the deck travels right, so the two part quickly and the ball cannot
    // land on the deck again.
    body->SetVelocity({-4.0f, 6.0f});
    for (int i = 0; i < 30 && Carried("Waiting"); ++i)
        Frames(1);
    EXPECT_EQ(ball->Parent(), h.Find("Player"));
    EXPECT_FALSE(FieldOf<bool>(*Deck("Waiting").GetComponent<CarryPlatform>(), "m_is_carrying_player"));
    const float ball_left_at = ball->Position().x;
    const float deck_left_at = Deck("Waiting").Position().x;
    // Half a second at 2 units per second is one unit; 0.9 allows for the frame grid.
    Seconds(0.5);
    EXPECT_GT(Deck("Waiting").Position().x, deck_left_at + 0.9f);
    EXPECT_LT(ball->Position().x, ball_left_at) << "flies on its own";
}

TEST_F(MovingPlatform, BallRisingThroughAOneWayDeckIsNotCarriedUntilItLandsOnTop) {
    // Starts one unit below the deck, fast enough to pass up through it and its trigger area.
    ball->SetPosition(Deck("OneWay").Position() + Vector3(0.0f, -1.0f));
    body->SetVelocity({0.0f, 7.0f});
    bool above = false;
    for (int i = 0; i < 100 && !Carried("OneWay"); ++i) {
        Frames(1);
        // 0.7 is the height at which a carried ball rides. Until the ball has been higher than
        // that, meeting the trigger area from below must not start the platform.
        above = above || ball->Position().y > Deck("OneWay").Position().y + 0.7f;
        if (!above) {
            EXPECT_FALSE(IsMoving("OneWay")) << "frame " << i;
        }
    }
    EXPECT_TRUE(above);
    EXPECT_TRUE(Carried("OneWay")) << "caught on the way down";
    EXPECT_TRUE(IsMoving("OneWay"));
}

TEST_F(MovingPlatform, ResetStopsAWalkThatPassedWaypointsAtOnePlace) {
    ASSERT_TRUE(LandOn("Pair"));
    // The two waypoints at 61 make a segment without length; index 3 shows that the walk got past
    // it before the damage.
    Seconds(1.0); // past the pair at 61, on the way to 65
    ASSERT_EQ(NextPoint("Pair"), 3);
    health->ReceiveDamage();
    Seconds(1.3);
    EXPECT_EQ(Deck("Pair").Position(), Point("Pair", "P0"));
    // A walk that survived the reset would pull the deck off P0 again within this second.
    Seconds(1.0);
    EXPECT_EQ(Deck("Pair").Position(), Point("Pair", "P0")) << "the walk was stopped, not left running";
}

// The level's reset and a waiting platform, each 1.2 s after the damage of a carried ball.
TEST(MovingPlatformInALevel, ReturnsToItsStartAsTheResetTakesTheBallBack) {
    LevelFlowWorld level;
    // The objects text begins with a comma because it continues a JSON list. The deck's solid box
    // reaches 0.2 above its centre, and the trigger, 0.8 high and offset by 0.6, spans 0.2 to 1.0,
    // so it lies directly on the solid top.
    ASSERT_TRUE(level.Load({.jump_on = false, .last_objects = R"(,
        {"name": "Lift", "id": "lift", "components": [
          {"type": "LineRenderer"},
          {"type": "MovableObject", "m_movable_object": "lift_deck", "m_points": ["lift_a", "lift_b"],
           "m_speed": 1, "m_guide_line": "lift", "m_start_point": 0, "m_move_from_start": false}],
         "children": [
          {"name": "A", "id": "lift_a", "position": [-3, -0.8]},
          {"name": "B", "id": "lift_b", "position": [7, -0.8]},
          {"name": "Deck", "id": "lift_deck", "components": [
            {"type": "BoxCollider2D", "m_size": [2, 0.4]},
            {"type": "BoxCollider2D", "m_size": [2, 0.8], "m_offset": [0, 0.6], "m_is_trigger": true},
            {"type": "CarryPlatform", "m_movable_parent": "lift_deck", "m_movement_manager": "lift"}]}]})"}))
        << level.h.log().Dump();
    GameObject& deck = *level.h.Find("Lift/Deck");
    GameObject& ball = level.Ball();
    level.Step();
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, -1.0f}); // the kit's ball floats
    for (int i = 0; i < 30 && ball.Parent() != &deck; ++i)
        level.Step();
    ASSERT_EQ(ball.Parent(), &deck);
    // Both must be away from their starts when the damage comes, or the first recorded frame would
    // already count as a return.
    level.StepSeconds(1.0);
    const Vector3 carried_to = ball.Position();

    level.Health().ReceiveDamage();
    std::vector<std::pair<bool, bool>> back; // per frame: the ball at the start point, the deck at A
    for (int i = 0; i < 90; ++i) {
        level.Step();
        back.emplace_back((ball.Position() - level.StartPosition()).SqrMagnitude() < 1e-6f,
                          deck.Position() == level.h.Find("Lift/A")->Position());
    }
    // Finds the first frame in which either one is back. If the ball came a frame before the deck,
    // that entry would be true and false, and the check on both would fail.
    const auto first = std::find_if(back.begin(), back.end(), [](auto b) { return b.first || b.second; });
    ASSERT_NE(first, back.end());
    EXPECT_TRUE(first->first && first->second) << "both in one frame, at " << (first - back.begin());
    EXPECT_GT(carried_to.x, -2.5f);
    EXPECT_EQ(ball.Parent(), &level.PlayerRoot());
    EXPECT_FALSE(FieldOf<bool>(*deck.GetComponent<CarryPlatform>(), "m_is_carrying_player"))
        << "the trigger exit followed";
}
} // namespace
