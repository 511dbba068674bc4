#include "Scripts/Menu/MenuButton.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Scripts/Ads/AdManager.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"

REGISTER_COMPONENT(MenuButton) {
    r.Field("Menu", &MenuButton::Menu)
        .State("m_should_toggle_input", &MenuButton::m_should_toggle_input)
        .Operation("OnPause", &MenuButton::OnPause)
        .Operation("OnContinue", &MenuButton::OnContinue)
        .Operation("OnReset", &MenuButton::OnReset)
        .Operation("OnMenu", &MenuButton::OnMenu);
}

// Frame ticks go on while the time scale is 0, so the key works while paused too.
void MenuButton::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape))
        return;
    if (IsPaused())
        OnContinue();
    else
        OnPause();
}

bool MenuButton::IsPaused() const {
    return Menu->ActiveSelf();
}

void MenuButton::OnPause() {
    if (IsPaused())
        return;
    Time::SetTimeScale(0.0f);
    Menu->SetActive(true);
    m_should_toggle_input = TouchMovableJoystick::IsInputEnabled();
    if (m_should_toggle_input)
        TouchMovableJoystick::ToggleInput(false);
}

void MenuButton::OnContinue() {
    Menu->SetActive(false);
    // An advert still on screen keeps the game stopped; its close resumes it.
    const AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsShowingInterstitial())
        Time::SetTimeScale(1.0f);
    // Input that was off at the pause (a cinematic) stays off.
    if (m_should_toggle_input)
        TouchMovableJoystick::ToggleInput(true);
}

void MenuButton::OnReset() {
    Menu->SetActive(false);
    Time::SetTimeScale(1.0f);
    World::Current().ReloadScene();
}

// The level that starts next sets the input switch.
void MenuButton::OnMenu() {
    Time::SetTimeScale(1.0f);
    World::Current().LoadScene(MAIN_MENU_SCENE);
}
