/*
 * Flips the music setting and redraws the icon from it. No copy is kept here: the icon is set from
 * what PlayerData reads back, at Start and after each press.
 */
#include "Scripts/UI/SettingsMenu.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Scripts/Player/PlayerData.h"

REGISTER_COMPONENT(SettingsMenu) {
    r.Field("m_musicoff_icon", &SettingsMenu::m_musicoff_icon)
        .Operation("OnMusicButtonPressed", &SettingsMenu::OnMusicButtonPressed);
}

void SettingsMenu::Start() {
    ShowMusicSetting();
}

void SettingsMenu::OnMusicButtonPressed() {
    PlayerData::SetIsMusicEnabled(!PlayerData::IsMusicEnabled());
    ShowMusicSetting();
}

void SettingsMenu::ShowMusicSetting() {
    m_musicoff_icon->SetActive(!PlayerData::IsMusicEnabled());
}
