/*
 * Turns one rotation about z towards another and checks that it takes the shorter arc, goes no
 * further than the step and lands on the target when that is within reach. Each row of the table
 * becomes a named test.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Rotation.h"

namespace {
struct TurnCase {
    const char* name;
    float from, to, max_degrees;
    float expected; // z angle, degrees
};

class RotateTowards : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RotateTowards, TurnsAlongTheShorterArcByAtMostTheStep) {
    const TurnCase& c = GetParam();
    const Rotation turned =
        Rotation::RotateTowards(Rotation::Euler(0, 0, c.from), Rotation::Euler(0, 0, c.to), c.max_degrees);
    // The angle between rotations is compared because 355 and -5 degrees are the same turn.
    EXPECT_NEAR(Rotation::Angle(turned, Rotation::Euler(0, 0, c.expected)), 0.0f, 0.05f) << turned.ZAngle();
}

// From 350 to 10 the shorter arc is 20 degrees up through zero, so a step of 5 gives 355, not 345.
INSTANTIATE_TEST_SUITE_P(Turns, RotateTowards,
                         ::testing::Values(TurnCase{"LimitedByTheStep", 0, 90, 10, 10},
                                           TurnCase{"ReachesWithoutOvershoot", 0, 90, 200, 90},
                                           TurnCase{"AcrossZero", 350, 10, 5, 355},
                                           TurnCase{"NegligibleAngleTakesTheTarget", 0, 0.1f, 0.001f, 0.1f},
                                           TurnCase{"ZeroStepStays", 20, 80, 0, 20}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });
} // namespace
