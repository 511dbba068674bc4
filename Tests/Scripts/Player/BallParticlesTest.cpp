/*
 * Drops the player's ball onto a floor and checks what the impact sets off: which clip the ball's
 * second AudioSource plays, and whether the dust object is active. The parameterised fixture loads
 * the scene, starts recording that source and runs one frame; only then does a case give the ball
 * its velocity. A separate test has another clip already sounding on the same source when the ball
 * lands.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Asset.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/PlayedSounds.h"

namespace {
// The game's player, weightless, above a floor whose tag and layer each case sets; soft landings
// sound from a speed of 1.
std::string Scene(const std::string& tag, const std::string& layer) {
    return R"({"objects": [
        {"prefab": "Player", "id": "player", "position": [0, 0.9],
         "overrides": {"ball": {"components": {"Rigidbody2D": {"m_gravity_scale": 0},
                                               "BallParticles": {"m_velocity_small_hit_threshold": 1}}}}},
        {"name": "Floor", "tag": ")" +
           tag + R"(", "layer": ")" + layer + R"(", "position": [0, -0.5],
         "components": [{"type": "BoxCollider2D", "m_size": [20, 1]}]}]})";
}

struct LandingCase {
    const char* name;
    const char* tag;
    const char* layer;
    Vector2 velocity;
    const char* sound; // "" for none
    bool dust;
};

class Landing : public ::testing::TestWithParam<LandingCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadText(Scene(GetParam().tag, GetParam().layer))) << h.log().Dump();
        source = h.Get<AudioSource>("Player/Ball");
        // Landings play on the second source in component order, so the whole list is fetched.
        // at(1) throws if the ball has fewer than two.
        std::vector<AudioSource*> sources;
        h.Find("Player/Ball")->GetComponents(sources);
        landing = std::make_unique<PlayedSounds>(*sources.at(1));
        h.Step();
    }
    // Sends the ball down onto the floor at velocity and steps until it is there.
    void Land(Vector2 velocity) {
        h.Get<Rigidbody2D>("Player/Ball")->SetVelocity(velocity);
        // With no gravity the speed holds until contact. From 0.9 down to about 0.51, the slowest
        // case, 0.9 a second, needs roughly 0.43 s, which still fits in the half second.
        h.StepSeconds(0.5);
    }
    GameObject& Dust() { return *h.Find("Player/LandingDust"); }

    Harness h;
    AudioSource* source = nullptr;
    std::unique_ptr<PlayedSounds> landing;
};

TEST_P(Landing, SoundsAndDustByTheSpeedItCameDownWithAndTheGroundsTag) {
    const LandingCase& c = GetParam();
    Land(c.velocity);
    // The star belongs to the recorded entry, so land_stone is expected as "land_stone*". A second
    // landing sound would lengthen the text and fail the case.
    EXPECT_EQ(landing->Joined(), std::string(c.sound).empty() ? "" : std::string(c.sound) + "*");
    EXPECT_EQ(Dust().ActiveSelf(), c.dust);
    if (c.dust) {
        // Under the ball where it met the floor (at 0.5 on its skin), not where it bounced to.
        EXPECT_NEAR(Dust().Position().x, 0.0f, 0.15f);
        // 0.51 is the height of the ball's centre at contact; the dust lies 0.45 below it, at
        // 0.06.
        EXPECT_NEAR(Dust().Position().y, 0.51f - 0.45f, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Landing,
    ::testing::Values(
        LandingCase{"AtTheHardThresholdStillSoft", "Stone", "Ground", {0, -4.3f}, "land_stone", false},
        LandingCase{"JustAboveItHard", "Stone", "Ground", {0, -4.31f}, "land_big", true},
        LandingCase{"HardOnGrassToo", "Grass", "Ground", {1, -6}, "land_big", true},
        LandingCase{"SoftOnGrass", "Grass", "Ground", {0, -3}, "land_grass", false},
        LandingCase{"AnyOtherTagSoundsLikeGrass", "Sand", "Ground", {0, -3}, "land_grass", false},
        LandingCase{"TooSlowForASound", "Stone", "Ground", {0, -0.9f}, "", false},
        LandingCase{"NotGroundNothingAtAll", "Stone", "Default", {0, -6}, "", false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// While the landing source still sounds, a soft landing keeps quiet; a hard one does not.
TEST(LandingWhileSounding, OnlyAHardLandingSoundsOverTheLastOne) {
    // The hard threshold is 4.3, so 3 gives a soft landing and 5 a hard one.
    for (const float speed : {3.0f, 5.0f}) {
        SCOPED_TRACE(speed);
        Harness h;
        ASSERT_TRUE(h.LoadText(Scene("Grass", "Ground"))) << h.log().Dump();
        std::vector<AudioSource*> sources;
        h.Find("Player/Ball")->GetComponents(sources);
        AudioSource& landing_source = *sources.at(1);
        PlayedSounds played(landing_source);
        h.Step();
        // Started just before the drop so that the source is busy at impact. The chime has to
        // outlast the fall, about 0.13 s at speed 3.
        landing_source.PlayOneShot(AssetLibrary::Find<AudioClip>("statue_chime"));
        h.Get<Rigidbody2D>("Player/Ball")->SetVelocity({0, -speed});
        h.StepSeconds(0.5);
        EXPECT_EQ(played.Joined(), speed > 4.3f ? "statue_chime* land_big*" : "statue_chime*");
    }
}
} // namespace
