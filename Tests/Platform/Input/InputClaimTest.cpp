/*
 * Checks how Input splits touches between the game and an overlay that claims them. SetTouches
 * asks the installed claimer about each finger as it begins, and the answer holds until that
 * finger ends: claimed ones appear in ClaimedTouches, the others in GetTouch. Input is static
 * state, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "Platform/Input/Input.h"

namespace {
using P = TouchPhase;

// Takes the fingers that begin left of x = 100, as a button there would.
class InputClaim : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // The lambda captures the fixture, so TearDown must remove it before the fixture is
        // destroyed.
        Input::SetTouchClaimer([this](const Touch& t) {
            ++asked;
            return t.position.x < 100.0f;
        });
    }
    void TearDown() override {
        Input::SetTouchClaimer(nullptr);
        Input::Reset();
    }
    static std::vector<int> GameFingers() {
        std::vector<int> ids;
        for (int i = 0; i < Input::TouchCount(); ++i)
            ids.push_back(Input::GetTouch(i).finger_id);
        return ids;
    }
    static std::vector<int> ClaimedFingers() {
        std::vector<int> ids;
        for (const Touch& t : Input::ClaimedTouches())
            ids.push_back(t.finger_id);
        return ids;
    }
    int asked = 0;
};

TEST_F(InputClaim, AClaimedFingerIsHiddenFromTheGameUntilItEnds) {
    Input::SetTouches({{0, {50, 10}, P::Began}, {1, {500, 10}, P::Began}});
    EXPECT_EQ(GameFingers(), std::vector<int>{1});
    EXPECT_EQ(ClaimedFingers(), std::vector<int>{0});
    Input::SetTouches({{0, {600, 10}, P::Moved}, {1, {500, 10}, P::Stationary}});
    EXPECT_EQ(GameFingers(), std::vector<int>{1}) << "moving off the button keeps the finger the overlay's";
    EXPECT_EQ(ClaimedFingers(), std::vector<int>{0});
    // The end is still delivered to whoever owned the finger; the claim lapses only after that.
    Input::SetTouches({{0, {600, 10}, P::Ended}, {1, {500, 10}, P::Ended}});
    EXPECT_EQ(ClaimedFingers(), std::vector<int>{0}) << "the overlay sees the end";
    EXPECT_EQ(GameFingers(), std::vector<int>{1});
    Input::SetTouches({{0, {600, 10}, P::Began}});
    EXPECT_EQ(GameFingers(), std::vector<int>{0}) << "the same number again is a new finger";
    // Two touches began in the first call and one in the last, which makes three; moves and ends
    // do not ask.
    EXPECT_EQ(asked, 3) << "asked only as touches begin";
}

TEST_F(InputClaim, WhileBlockedNothingIsClaimedOrSeen) {
    Input::SetTouchesBlocked(true);
    Input::SetTouches({{0, {50, 10}, P::Began}});
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::ClaimedTouches().empty());
    EXPECT_EQ(asked, 0);
    // Blocking is static too, so it is lifted for the tests that follow.
    Input::SetTouchesBlocked(false);
}

TEST_F(InputClaim, ResetForgetsClaimsButKeepsTheClaimer) {
    Input::SetTouches({{0, {50, 10}, P::Began}});
    Input::Reset();
    // The finger is left of 100, but it does not begin here, so the claimer is not asked and the
    // game gets it.
    Input::SetTouches({{0, {50, 10}, P::Stationary}});
    EXPECT_EQ(GameFingers(), std::vector<int>{0});
    Input::SetTouches({{1, {50, 10}, P::Began}});
    EXPECT_EQ(ClaimedFingers(), std::vector<int>{1});
}
} // namespace
