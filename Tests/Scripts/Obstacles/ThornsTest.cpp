/*
 * Checks what two kinds of hazard do to a ball with health: both hurt it, and one also takes it as
 * a child so that it is carried along. SetUp loads the scene, counts damage through the health
 * component's event and runs one step. One test lets physics bring about the contact, while the
 * others feed it to the trigger handler by hand. Results are read from the damage count and from
 * the ball's parent.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Obstacles/CarryThorns.h"
#include "Scripts/Obstacles/Thorns.h"
#include "Scripts/Player/PlayerHealth.h"
#include "Tests/Support/Harness.h"

namespace {
// A ball that falls onto fixed thorns below it, carrying thorns that walk to the right, and
// things that are not a damagable ball.
constexpr const char* SCENE = R"({"objects": [
    {"name": "Player", "children": [
        {"name": "Ball", "id": "ball", "tag": "Player", "layer": "Player", "position": [0, 3], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "m_radius": 0.5},
            {"type": "PlayerMovementController"}, {"type": "AudioSource"},
            {"type": "PlayerHealth", "m_source": "ball", "m_damage_sound": "damage", "m_movementController": "ball"}]}
    ]},
    {"name": "Thorns", "layer": "Hazard", "components": [
        {"type": "BoxCollider2D", "m_size": [4, 0.5], "m_is_trigger": true}, {"type": "Thorns"}]},
    {"name": "Carrier", "position": [20, 0], "components": [
        {"type": "BoxCollider2D", "m_is_trigger": true}, {"type": "CarryThorns"}]},
    {"name": "Foot", "tag": "Foot", "position": [-20, 0], "components": [{"type": "CircleCollider2D"}]},
    {"name": "Decoy", "tag": "Player", "position": [-30, 0], "components": [{"type": "CircleCollider2D"}]}
]})";

class Hazard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump();
        ball = h.Find("Player/Ball");
        health = ball->GetComponent<PlayerHealth>();
        // Subscribed before the first step, so damage in that step would be counted too.
        listener = health->on_damage_received_event.Add([this] { ++damages; });
        h.Step();
    }
    // Calls the handler directly, so objects far apart in the scene can touch without moving. It
    // tries Thorns first and falls back to CarryThorns; the other object must have a collider, as
    // it is dereferenced.
    void Touch(const char* hazard, GameObject& other) {
        Collider2D& collider = *other.GetComponent<Collider2D>();
        if (Thorns* thorns = h.Get<Thorns>(hazard))
            thorns->OnTriggerEnter(collider);
        else
            h.Get<CarryThorns>(hazard)->OnTriggerEnter(collider);
    }

    Harness h;
    GameObject* ball = nullptr;
    PlayerHealth* health = nullptr;
    int damages = 0;
    // Declared last and so destroyed first, while the harness and the counter that the callback
    // writes to still exist.
    Subscription listener;
};

TEST_F(Hazard, ThornsDamageTheBallThatFallsIntoThem) {
    // The ball's lower edge starts at 2.5 and the top of the thorns is at 0.25, so it has 2.25
    // units to fall before the contact.
    h.StepSeconds(1.5);
    // Exactly one, although the run goes on after the contact.
    EXPECT_EQ(damages, 1);
    EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->BodyType(), RigidbodyType2D::Static);
    EXPECT_EQ(ball->Parent(), h.Find("Player"));
}

struct ContactCase {
    const char* name;
    // Also the path of the expected parent when the ball is carried.
    const char* hazard;
    const char* other; // path of what touches it
    bool damagable;
    int damages;
    bool carried;
};

class HazardContact : public Hazard, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(HazardContact, OnlyADamagableBallIsHurtAndOnlyCarryThornsHoldIt) {
    const ContactCase& c = GetParam();
    health->MakePlayerDamagable(c.damagable);
    Touch(c.hazard, *h.Find(c.other));
    EXPECT_EQ(damages, c.damages);
    // The ball's parent is checked in every case, also when something else touched the hazard.
    EXPECT_EQ(ball->Parent(), c.carried ? h.Find(c.hazard) : h.Find("Player"));
}

// The foot has the wrong tag, while the decoy has the ball's tag but no PlayerHealth, so the tag
// alone must not lead to damage.
INSTANTIATE_TEST_SUITE_P(
    Thorns, HazardContact,
    ::testing::Values(ContactCase{"ThornsHurtTheBall", "Thorns", "Player/Ball", true, 1, false},
                      ContactCase{"ThornsIgnoreTheFoot", "Thorns", "Foot", true, 0, false},
                      ContactCase{"ThornsIgnoreAPlayerWithoutHealth", "Thorns", "Decoy", true, 0, false},
                      ContactCase{"ThornsLeaveAnUndamagableBall", "Thorns", "Player/Ball", false, 0, false},
                      ContactCase{"CarryThornsHurtAndHoldTheBall", "Carrier", "Player/Ball", true, 1, true},
                      ContactCase{"CarryThornsIgnoreTheFoot", "Carrier", "Foot", true, 0, false},
                      ContactCase{"CarryThornsLeaveAnUndamagableBallWhereItIs", "Carrier", "Player/Ball",
                                  false, 0, false}),
    [](const ::testing::TestParamInfo<ContactCase>& param) { return std::string(param.param.name); });

TEST_F(Hazard, CarriedBallMovesWithItsHazard) {
    GameObject& carrier = *h.Find("Carrier");
    // Placed 0.3 right of and 0.2 above the carrier at (20, 0). That offset must survive the ride:
    // the carrier ends at 23 and the ball at 23.3.
    ball->SetPosition(Vector3(20.3f, 0.2f));
    Touch("Carrier", *ball);
    for (int i = 1; i <= 30; ++i) {
        carrier.SetPosition(Vector3(20.0f + 0.1f * i, 0.0f));
        h.Step();
    }
    EXPECT_NEAR(ball->Position().x, 23.3f, 1e-4f);
    EXPECT_NEAR(ball->Position().y, 0.2f, 1e-4f);
    // The ball stays inside the carrier's trigger for the whole ride, and this must not hurt it
    // again.
    EXPECT_EQ(damages, 1);
}
} // namespace
