#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

class GameObject;

// The pause menu of a level: the escape key (the back button) or the on-screen pause button stops
// game time, shows the panel and switches joystick input off; the panel continues, restarts the
// level or returns to the main menu. Escape on the open panel continues, as a back button does.
class MenuButton : public Component {
    DECLARE_COMPONENT(MenuButton);

public:
    static constexpr int MAIN_MENU_SCENE = 0;

    // Ignored while the panel is shown, so that continue gives back the input the first pause found.
    void OnPause();
    void OnContinue();
    // Loads the level again from its scene data; a reached checkpoint still applies.
    void OnReset();
    void OnMenu();
    bool IsPaused() const;

    void Update() override;

private:
    Ref<GameObject> Menu;
    bool m_should_toggle_input = false; // the last pause switched input off
};
