#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "Platform/Core/Vector.h"
#include "Tests/Support/HeadlessRun.h"

namespace {
using json = nlohmann::json;
constexpr float SPEED = 4.0f; // the leg's m_speed

float Heading(const json& leg) {
    return leg["rotation"].get<float>();
}
Vector2 Velocity(const json& leg) {
    return {leg["body"]["velocity"][0].get<float>(), leg["body"]["velocity"][1].get<float>()};
}
// The velocity the leg would have driving along its heading at deflection magnitude.
void ExpectDrivingAlongItsHeading(const json& leg, float magnitude) {
    const float heading = Heading(leg) * Mathf::DEG2RAD;
    EXPECT_NEAR(Velocity(leg).x, std::cos(heading) * magnitude * SPEED, 0.02f);
    EXPECT_NEAR(Velocity(leg).y, std::sin(heading) * magnitude * SPEED, 0.02f);
}

// The minigame's replay, run by the real program: drag up and right (a deflection of 0.71),
// straight down (0.83), a slight push to the right (0.07), release at frame 190.
TEST(LegMinigameReplay, TheLegHeadsForEachDragAtItsDeflectionCreepsOnASlightPushAndStopsOnRelease) {
    const HeadlessRun run = HeadlessRun::Play("scenes/LegMinigame.json", "replays/legminigame.txt", 221,
                                              {29, 89, 149, 189, 190, 220});
    ASSERT_TRUE(run.ok) << run.log;
    auto leg = [&](long frame) -> const json& { return run.Object(frame, "Leg"); };
    auto points = [&](long frame) {
        return run.Fields(frame, "Track", "LineRenderer")["m_positions"].size();
    };

    EXPECT_EQ(Heading(leg(29)), 0.0f);
    EXPECT_EQ(Velocity(leg(29)), Vector2());
    EXPECT_EQ(points(29), 1u);

    EXPECT_NEAR(Heading(leg(89)), 45.0f, 0.5f);
    ExpectDrivingAlongItsHeading(leg(89), std::sqrt(0.5f));
    EXPECT_NEAR(Heading(leg(149)), 270.0f, 0.5f);
    ExpectDrivingAlongItsHeading(leg(149), 100.0f / 120.0f);

    EXPECT_EQ(Heading(leg(189)), Heading(leg(149))) << "too slight a push to turn";
    ExpectDrivingAlongItsHeading(leg(189), 8.0f / 120.0f);

    EXPECT_EQ(Velocity(leg(190)), Vector2());
    EXPECT_EQ(leg(220)["position"], leg(190)["position"]);
    EXPECT_GT(points(89), points(29));
    EXPECT_GT(points(149), points(89));
    EXPECT_EQ(points(220), points(190)) << "a standing leg draws nothing";
}
} // namespace
