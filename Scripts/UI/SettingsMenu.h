#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

class GameObject;

// The music switch: its button flips the saved music setting, and the music-off icon shows
// while music is off. The music managers follow the setting by themselves.
class SettingsMenu : public Component {
    DECLARE_COMPONENT(SettingsMenu);

public:
    void OnMusicButtonPressed();

    void Start() override;

private:
    void ShowMusicSetting();

    Ref<GameObject> m_musicoff_icon;
};
