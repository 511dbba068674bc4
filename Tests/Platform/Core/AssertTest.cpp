/*
 * Checks both outcomes of a failed UNIPEDE_ASSERT. With no handler set it logs and aborts, which
 * is observed in child processes by matching their error output. With a handler set, Record stores
 * the details in g_broken and the code after the assertion runs on. Those tests put the previous
 * handler back, so that the setting doesn't leak into others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Core/Assert.h"
#include "Platform/Core/LateUpdateSystem.h"
#include "Platform/Core/World.h"
#include "Platform/Services/AdvertCard.h"

namespace {
struct Broken {
    std::string file;
    int line = 0;
    std::string condition;
};
// A line of 0 means that nothing was recorded, as source lines count from 1.
Broken g_broken;

void Record(const char* file, int line, const char* condition) {
    g_broken = {file, line, condition};
}

struct Ticked : Component {
    void LateTick(float) {}
};

// Each broken invariant, with no handler set: its file, line and condition in the log, then abort.
struct DeathCase {
    const char* name;
    std::function<void()> breaks;
    // A regular expression searched for in the child's error output, so paths and line numbers can
    // vary.
    const char* logged;
};

class BrokenInvariant : public ::testing::TestWithParam<DeathCase> {};

TEST_P(BrokenInvariant, LogsWhereAndWhatThenAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The broken call runs only in the child, so the parent's state stays untouched.
    EXPECT_DEATH(GetParam().breaks(), GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(
    Platform, BrokenInvariant,
    ::testing::Values(
        DeathCase{"NoWorld", [] { World::Current(); },
                  R"(\[error\] Assertion failed at .*Platform/Core/World\.cpp:[0-9]+: g_world)"},
        DeathCase{"SecondSystemOfAWorld",
                  [] {
                      World world;
                      LateUpdateSystem<Ticked>::Attach(world, 0);
                      LateUpdateSystem<Ticked>::Attach(world, 0);
                  },
                  "LateUpdateSystem\\.h:[0-9]+: std::none_of"},
        DeathCase{"AdvertOverAnAdvert",
                  [] {
                      // Nothing ends the first cover, so the second call finds it still up.
                      AdvertCard::Cover([] {}, [] {});
                      AdvertCard::Cover([] {}, [] {});
                  },
                  "AdvertCard\\.cpp:[0-9]+: !g_card\\.covering"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AssertionHandler, ReplacedReceivesTheFileLineAndConditionAndTheProgramGoesOn) {
    const Assertions::Handler previous = Assertions::SetHandler(&Record);
    // Must stay directly above the assertion, or the expected line is wrong.
    const int line = __LINE__ + 1;
    UNIPEDE_ASSERT(1 + 1 == 3);
    Assertions::SetHandler(previous);
    EXPECT_NE(g_broken.file.find("AssertTest.cpp"), std::string::npos);
    EXPECT_EQ(g_broken.line, line);
    EXPECT_EQ(g_broken.condition, "1 + 1 == 3");
}

TEST(AssertionHandler, AHeldInvariantReachesNoHandler) {
    const Assertions::Handler previous = Assertions::SetHandler(&Record);
    g_broken = {};
    UNIPEDE_ASSERT(2 + 2 == 4);
    Assertions::SetHandler(previous);
    EXPECT_EQ(g_broken.line, 0);
}
} // namespace
