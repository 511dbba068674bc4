/*
 * Checks how the ball takes damage: a hit freezes its body, plays a sound, raises the event and
 * shuts out further hits until the ball is made damagable again. The fixture extends a shared rig
 * with records of the sounds played and the damage events raised. Some hits come from trigger
 * boxes during a physics step, others from direct calls to ReceiveDamage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Scripts/Player/PlayerHealth.h"
#include "Scripts/Player/PlayerMovementController.h"
#include "Tests/Support/LegRig.h"

namespace {
// Stands for a thorn: damages the ball that enters it.
class TestHazard : public Component {
    DECLARE_COMPONENT(TestHazard);

public:
    void OnTriggerEnter(Collider2D& other) override {
        // Whatever carries the tag must also have a PlayerHealth, since the result is used at
        // once.
        if (other.gameObject().CompareTag("Player"))
            other.gameObject().GetComponent<PlayerHealth>()->ReceiveDamage();
    }
};
REGISTER_COMPONENT(TestHazard) {}

class PlayerHealthTest : public LegRig {
protected:
    void SetUp() override {
        LegRig::SetUp();
        health = h.Get<PlayerHealth>("Player/Ball");
        sounds =
            h.Get<AudioSource>("Player/Ball")->Playback().played.Add([this](const AudioPlayRecord& record) {
                played.push_back(record.clip ? record.clip->Name() : "?");
            });
        damage = health->on_damage_received_event.Add([this] {
            ++damages;
            // Taken during the event, because a check after the hit could not tell whether the
            // body froze before or after the listeners ran.
            type_at_event = body->BodyType();
        });
    }
    void AddHazard(const char* name, Vector3 position) {
        GameObject* hazard = h.world().CreateObject(name);
        hazard->SetPosition(position);
        hazard->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        hazard->AddComponent<TestHazard>();
    }

    PlayerHealth* health = nullptr;
    std::vector<std::string> played;
    int damages = 0;
    RigidbodyType2D type_at_event = RigidbodyType2D::Dynamic;
    // Declared after the records that the listeners write to, so the subscriptions are destroyed
    // first.
    Subscription sounds;
    Subscription damage;
};

// The thorns sit 0.4 to either side of the ball. The first hit makes it undamagable, so the second
// is ignored.
TEST_F(PlayerHealthTest, TwoHazardsInOneStepDamageOnce) {
    body->SetVelocity({3, 0});
    AddHazard("ThornA", {0.4f, 0, 0});
    AddHazard("ThornB", {-0.4f, 0, 0});
    Frames(3);
    EXPECT_EQ(damages, 1);
    EXPECT_EQ(played, std::vector<std::string>{"damage"});
    EXPECT_EQ(type_at_event, RigidbodyType2D::Static); // frozen before the event
    EXPECT_EQ(body->BodyType(), RigidbodyType2D::Static);
    EXPECT_EQ(body->Velocity(), Vector2());
    EXPECT_FALSE(health->IsDamagable());
}

TEST_F(PlayerHealthTest, DamageWhileUndamagableIsIgnoredSilently) {
    Frames(1);
    health->MakePlayerDamagable(false);
    health->ReceiveDamage();
    EXPECT_EQ(damages, 0);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(body->BodyType(), RigidbodyType2D::Dynamic);
    // The same call now counts, which shows that the flag alone held back the first one.
    health->MakePlayerDamagable(true);
    health->ReceiveDamage();
    EXPECT_EQ(damages, 1);
}

// The listener sets the flag to true during the raise, so it can end up false only if
// ReceiveDamage clears it after the listeners have run.
TEST_F(PlayerHealthTest, ListenerThatMakesThePlayerDamagableIsOverridden) {
    Frames(1);
    Subscription restore =
        health->on_damage_received_event.Add([this] { health->MakePlayerDamagable(true); });
    health->ReceiveDamage();
    EXPECT_FALSE(health->IsDamagable());
}

TEST_F(PlayerHealthTest, EnablePlayerMovementReleasesTheFrozenBallAtRest) {
    Frames(1);
    body->SetVelocity({2, 2});
    health->ReceiveDamage();
    // A ball still moving at (2, 2) would have left the origin in these frames. After the release
    // it is at rest, so the old velocity is not restored.
    Frames(5);
    EXPECT_EQ(h.Find("Player/Ball")->Position(), Vector3());
    h.Get<PlayerMovementController>("Player/Ball")->EnablePlayerMovement();
    EXPECT_EQ(body->BodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(body->Velocity(), Vector2());
}
} // namespace
