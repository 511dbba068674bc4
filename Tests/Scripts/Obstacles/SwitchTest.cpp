/*
 * Checks how a group of switches flips between two states and which colliders may flip it. The rig
 * loads a scene whose group has two switches and three other parts, and Shown() folds what they
 * display into one string, so a flip of the whole group is a single comparison. Some tests bring
 * the foot to a switch by moving the leg; others call the trigger handler through Touch(), where
 * the leg must be out before the foot counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Physics/Collider2D.h"
#include "Scripts/Obstacles/ABPlatform/Switch.h"
#include "Scripts/Player/LegsAnimation.h"
#include "Tests/Support/LegRig.h"
#include "Tests/Support/PlayedSounds.h"

namespace {
class SwitchTest : public LegRig {
protected:
    std::string Fixture() const override { return "obstacles/switches.json"; }
    void SetUp() override {
        LegRig::SetUp();
        foot = h.Get<Collider2D>("Player/Leg/Target/Foot");
        Frames(1);
    }
    // What each part of the group shows, "+" for its enabled object and "-" for its disabled one:
    // A1 A2 B1 Near Far.
    std::string Shown() {
        std::string shown;
        for (const char* part : {"A1", "A2", "B1", "Near", "Far"}) {
            const bool on = h.Find(std::string("Group/") + part + "/On")->ActiveSelf();
            const bool off = h.Find(std::string("Group/") + part + "/Off")->ActiveSelf();
            // A part that shows both of its objects, or neither, gives "?", which matches no
            // expected string and so fails the test.
            shown += on == off ? "?" : on ? "+" : "-";
        }
        return shown;
    }
    int StateOf(const char* name) {
        return FieldOf<int>(*h.Get<Switch>(std::string("Group/") + name), "m_state");
    }
    // Calls the handler directly, so the collider need not overlap the switch.
    void Touch(const char* name, Collider2D& other) {
        h.Get<Switch>(std::string("Group/") + name)->OnTriggerEnter(other);
    }
    // Puts the leg out without meeting anything: a release upward.
    void LegOut() { legs->OnTouchEnded({0, 1}); }

    Collider2D* foot = nullptr;
};

TEST_F(SwitchTest, GroupShowsItsInitialStateFromTheLoad) {
    EXPECT_EQ(Shown(), "++-++");
    EXPECT_TRUE(h.Find("Lonely/C1/Off")->ActiveSelf()) << "a group without switches starts in -1";
    EXPECT_FALSE(h.Find("Lonely/C1/On")->ActiveSelf());
}

TEST_F(SwitchTest, ExtendingFootFlipsTheWholeGroupWithASound) {
    PlayedSounds sounds(*h.Get<AudioSource>("Group/Near"));
    legs->UpdateRotation({1, 0});
    legs->OnTouchEnded({1, 0});
    Seconds(0.5);
    EXPECT_EQ(kicks, 0) << "a switch is not ground";
    EXPECT_EQ(Shown(), "--+--");
    EXPECT_EQ(StateOf("Near"), -1);
    EXPECT_EQ(StateOf("Far"), -1);
    EXPECT_EQ(sounds.Joined(), "switch*");
}

TEST_F(SwitchTest, OnlyTheFootOfALegThatIsOutCounts) {
    Touch("Near", *h.Get<Collider2D>("Player/Ball"));
    Touch("Near", *foot); // the leg is drawn in
    EXPECT_EQ(Shown(), "++-++");
    LegOut();
    Touch("Near", *h.Get<Collider2D>("Player/Ball"));
    EXPECT_EQ(Shown(), "++-++");
    Touch("Near", *foot);
    EXPECT_EQ(Shown(), "--+--");
}

TEST_F(SwitchTest, UsedSwitchReloadsWhileTheOthersOfTheGroupStillFlipIt) {
    LegOut();
    Touch("Near", *foot);
    Touch("Near", *foot);
    EXPECT_EQ(Shown(), "--+--") << "the second use is in the reload time";
    Touch("Far", *foot);
    EXPECT_EQ(Shown(), "++-++") << "another switch flips the group back";
    // Just past the reload of 0.3 s, counted from the first use of Near; the flip by Far did not
    // involve Near.
    Seconds(0.32);
    LegOut();
    Touch("Near", *foot);
    EXPECT_EQ(Shown(), "--+--") << "reloaded";
}

TEST_F(SwitchTest, FootThatStaysInASwitchFlipsTheGroupEachTimeItReloads) {
    // A leg held out toward the switch, as at a statue.
    h.Get<LegsAnimation>("Player/Leg")->ElongLeg({1, 0}, 0.2f, false);
    std::string states;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const std::string shown = Shown();
        // Records changes only. A pattern has five characters, so the last five of states are the
        // latest one. The empty check must come first: on an empty string size() - 5 wraps round
        // and substr throws.
        if (states.empty() || states.substr(states.size() - 5) != shown)
            states += (states.empty() ? "" : " ") + shown;
    }
    // Entered at about 0.16 s, then every 0.3 s: flips at 0.16, 0.48, 0.8 and 1.12 s.
    EXPECT_EQ(states, "++-++ --+-- ++-++ --+-- ++-++");
}
} // namespace
