/*
 * Presses the settings menu's music button in a one-object scene and checks the saved setting, the
 * music-off icon and the number of change events. A second test starts with music already off and
 * expects the icon from the first frame.
 */
#include <gtest/gtest.h>

#include "Platform/Services/MemoryPreferenceStore.h"
#include "Scripts/Player/PlayerData.h"
#include "Scripts/UI/SettingsMenu.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/ScopedCurrent.h"

namespace {
const char* SWITCH =
    R"({"objects": [{"name": "Switch", "components": [{"type": "SettingsMenu", "m_musicoff_icon": "icon"}],
    "children": [{"name": "Icon", "id": "icon"}]}]})";

class MusicSwitch : public ::testing::Test {
protected:
    void Load() {
        ASSERT_TRUE(h.LoadText(SWITCH)) << h.log().Dump();
        h.Step();
    }
    bool IconShown() { return h.Find("Switch/Icon")->ActiveSelf(); }

    // Members are built in this order, so the memory store is in place before the harness and the
    // listener. They go in reverse, which ends the listening while events still exists.
    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
    Harness h;
    int events = 0;
    Subscription listening = PlayerData::MusicIsEnabledChangedEvend.Add([this] { ++events; });
};

TEST_F(MusicSwitch, EachPressFlipsTheSavedSettingOnceAndTheIconShowsMusicOff) {
    Load();
    EXPECT_FALSE(IconShown());
    h.Get<SettingsMenu>("Switch")->OnMusicButtonPressed();
    EXPECT_FALSE(PlayerData::IsMusicEnabled());
    EXPECT_EQ(PreferenceStore::Current().GetString(PlayerData::MUSIC_IS_ENABLED), "False");
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(events, 1);
    h.Get<SettingsMenu>("Switch")->OnMusicButtonPressed();
    EXPECT_TRUE(PlayerData::IsMusicEnabled());
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(events, 2);
}

TEST_F(MusicSwitch, StartsShowingTheSavedSetting) {
    // Saved before Load, so the icon can only come from what the menu reads at its start.
    PlayerData::SetIsMusicEnabled(false);
    Load();
    EXPECT_TRUE(IconShown());
}
} // namespace
