/*
 * Loads the card's scene file once for a tap and once for the Escape key, and checks that either
 * input leads to scene 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "Tests/Support/Harness.h"
#include "Tests/Support/ScopedLocalization.h"

namespace {
const std::string CARD = std::string(UNIPEDE_TEST_FIXTURES) + "/level/ComingSoon.json";

// The card that stands in for a level until it is built.
TEST(ComingSoonCard, ATapOrTheEscapeKeyReturnsToTheMainMenu) {
    for (const std::string input :
         {"10 touch began 900 100\n11 touch ended 900 100\n", "10 key escape down\n"}) {
        Harness h;
        ScopedLocalization localization(SystemLanguage::English);
        ASSERT_TRUE(h.world().LoadSceneFileNow(CARD)) << h.log().Dump();
        ASSERT_TRUE(h.SetInput(input));
        // The inputs are stamped 10 and 11, so ten steps must change nothing and two more must be
        // enough.
        h.Step(10);
        EXPECT_EQ(h.world().ActiveSceneIndex(), -1) << input;
        h.Step(2);
        EXPECT_EQ(h.world().ActiveSceneIndex(), 0) << input;
    }
}
} // namespace
