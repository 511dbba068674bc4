/*
 * Kicks the ball off a breakable wall and follows the wall through its cycle of flash, absence and
 * return. The leg rig supplies the kick, and the fixture keeps the wall's collider, face, effect
 * and original tint. The collider goes at the kick, the face 0.15 seconds later, and everything
 * returns together 4.15 seconds after the kick.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Tests/Support/LegRig.h"
#include "Tests/Support/PlayedSounds.h"

namespace {
class BreakablePlatformTest : public LegRig {
protected:
    std::string Fixture() const override { return "obstacles/breakable.json"; }
    void SetUp() override {
        LegRig::SetUp();
        collider = h.Get<BoxCollider2D>("Wall");
        face = h.Find("Wall/Face");
        vfx = h.Find("Wall/Vfx");
        tint = face->GetComponent<SpriteRenderer>()->GetColor();
        Frames(1);
    }
    Color FaceColor() { return face->GetComponent<SpriteRenderer>()->GetColor(); }
    // All three must hold: during the flash the face still shows, but the collider is already off.
    bool Whole() { return collider->IsEnabled() && face->ActiveSelf() && !vfx->ActiveSelf(); }

    BoxCollider2D* collider = nullptr;
    GameObject* face = nullptr;
    GameObject* vfx = nullptr;
    Color tint;
};

TEST_F(BreakablePlatformTest, KickOffItFlashesWhiteVanishesAndComesBackInItsTint) {
    PlayedSounds sounds(*h.Get<AudioSource>("Wall"));
    legs->UpdateRotation({1, 0});
    ASSERT_TRUE(KickToward({1, 0}));
    const double kicked = Time::TimeSinceStartPrecise();
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_TRUE(face->ActiveSelf());
    EXPECT_EQ(FaceColor(), Color::White());
    EXPECT_EQ(sounds.Joined(), "break*");
    Frames(1);
    EXPECT_LT(body->Velocity().x, 0.0f) << "the kick itself happened, away from the wall";

    // Seconds after the kick at which the flash ended and the platform came back.
    double flash_ended = -1.0;
    // The frame limit ends the loop if the wall never comes back. The negative start value of
    // flash_ended marks the flash as still running, so its end is recorded only once.
    for (Frames(1); !Whole() && h.Frame() < 1000; Frames(1)) {
        if (flash_ended < 0.0 && FaceColor() == tint) {
            flash_ended = Time::TimeSinceStartPrecise() - kicked;
            EXPECT_FALSE(face->ActiveSelf());
            EXPECT_TRUE(vfx->ActiveSelf());
        }
        if (flash_ended < 0.0) {
            EXPECT_EQ(FaceColor(), Color::White());
        }
        EXPECT_FALSE(collider->IsEnabled());
    }
    EXPECT_NEAR(flash_ended, 0.15, STEP);
    // Both times count from the kick, so the wall is gone for 4.15 - 0.15 = 4 seconds after the
    // flash.
    EXPECT_NEAR(Time::TimeSinceStartPrecise() - kicked, 4.15, STEP) << "broken for its cool-down";
    EXPECT_TRUE(Whole());
    EXPECT_EQ(FaceColor(), tint);
    EXPECT_EQ(kicks, 1);
}
} // namespace
