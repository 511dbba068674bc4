/*
 * Runs the main menu: hides the buttons, plays the entrance and then shows the ones that suit the
 * player's progress. Play leads through the intro story to the first level, or straight to the
 * highest unlocked one when there is progress. The story ends by its timer or by a tap, both
 * through EndIntroStory, so either way the intro is marked as seen and the same scene loads.
 * Deleting the data waits for the dialog's confirmation event.
 */
#include "Scripts/Menu/MenuManager.h"

#include "BuildSettings.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Platform/Services/PreferenceStore.h"
#include "Platform/Services/WebBrowser.h"
#include "Scripts/Player/PlayerData.h"
#include "Scripts/UI/ConfirmationDialog.h"

REGISTER_COMPONENT(MenuManager) {
    r.Field("m_anim", &MenuManager::m_anim)
        .Field("m_anim_intro_scene", &MenuManager::m_anim_intro_scene)
        .Field("m_language_selector", &MenuManager::m_language_selector)
        .Field("m_level_selector", &MenuManager::m_level_selector)
        .Field("m_menu_buttons", &MenuManager::m_menu_buttons)
        .Field("m_start_game_button", &MenuManager::m_start_game_button)
        .Field("m_continue_game_button", &MenuManager::m_continue_game_button)
        .Field("m_levels_button", &MenuManager::m_levels_button)
        .Field("m_delete_data_button", &MenuManager::m_delete_data_button)
        .Field("m_timeToExit", &MenuManager::m_timeToExit)
        .Field("m_delete_data_dialog", &MenuManager::m_delete_data_dialog)
        .Operation("OnPlayClick", &MenuManager::OnPlayClick)
        .Operation("OnSelectLevelClick", &MenuManager::OnSelectLevelClick)
        .Operation("OnBackButtonClick", &MenuManager::OnBackButtonClick)
        .Operation("OnDeleteDataClick", &MenuManager::OnDeleteDataClick)
        .Operation("OnIntroStoryTapped", &MenuManager::OnIntroStoryTapped)
        .Operation("OnExitClick", &MenuManager::OnExitClick)
        .Operation("OnFeedbackButtonClick", &MenuManager::OnFeedbackButtonClick)
        .Operation("OnInstagramCLick", &MenuManager::OnInstagramCLick)
        .Validate([](const MenuManager& m, ValidationErrors& e) {
            // Negating the comparison makes NaN fail too; a plain test for less than 0 would let
            // it through.
            if (!(m.m_timeToExit >= 0.0f))
                e.Add("m_timeToExit", "must be 0 or more");
        });
}

namespace {
// The wait before the menu animates in, and the animation before the buttons appear.
constexpr float MENU_IN_DELAY = 0.5f;
constexpr float MENU_IN_DURATION = 1.0f;
} // namespace

void MenuManager::Start() {
    // Hidden at once, because which of start, continue and levels applies is decided only in
    // MenuIntro, after the entrance.
    m_level_selector->SetActive(false);
    m_start_game_button->SetActive(false);
    m_continue_game_button->SetActive(false);
    m_levels_button->SetActive(false);
    m_language_selector->SetActive(false);
    m_delete_data_button->SetActive(false);
    StartSequence(MenuIntro());
}

Sequence MenuManager::MenuIntro() {
    co_await Seconds(MENU_IN_DELAY);
    m_anim->SetTrigger("MenuIn");
    co_await Seconds(MENU_IN_DURATION);
    // A highest level equal to the first means no progress yet, so start is offered. Continue and
    // levels take the opposite, read back from this button, so this line has to come first.
    m_start_game_button->SetActive(PlayerData::HighestLevel() == FIRST_LEVEL);
    m_continue_game_button->SetActive(!m_start_game_button->ActiveSelf());
    m_levels_button->SetActive(!m_start_game_button->ActiveSelf());
}

void MenuManager::OnPlayClick() {
    int highest = PlayerData::HighestLevel();
    if (highest == FIRST_LEVEL) {
        m_anim->SetTrigger("Play");
        m_anim_intro_scene->SetTrigger("Play");
        // With the button gone, a second press cannot start a second timer.
        m_start_game_button->SetActive(false);
        StartSequence(GameStart());
        return;
    }
    // Scene indices run from 0 to the count minus 1. With 12 scenes, a highest level of 12 or more
    // becomes 10, while 11 or less is loaded unchanged.
    const int scene_count = static_cast<int>(World::Current().SceneList().size());
    // NOTE: past the last level the highest unlocked one is taken to be the scene before the closing one.
    if (highest >= scene_count)
        highest = scene_count - 2;
    World::Current().LoadScene(highest);
}

Sequence MenuManager::GameStart() {
    // The story's full length unless a tap ends it sooner; validation allows 0.
    co_await Seconds(m_timeToExit);
    EndIntroStory();
}

void MenuManager::OnIntroStoryTapped() {
    // Until the story has been ended once, a tap does nothing and the timer alone ends it, since
    // the flag is set in EndIntroStory.
    if (PlayerData::IsIntroSeen())
        EndIntroStory();
}

void MenuManager::EndIntroStory() {
    PlayerData::SetIsIntroSeen(true);
    World::Current().LoadScene(FIRST_LEVEL);
}

void MenuManager::OnSelectLevelClick() {
    // The selector and the main buttons take turns; OnBackButtonClick makes the reverse swap.
    m_level_selector->SetActive(true);
    m_menu_buttons->SetActive(false);
}

void MenuManager::OnBackButtonClick() {
    m_level_selector->SetActive(false);
    m_menu_buttons->SetActive(true);
}

// Nothing brings the progress back: the dialog asks once more, over everything of the menu.
void MenuManager::OnDeleteDataClick() {
    // The dialog is created beside the button group, under its parent, so hiding the group does
    // not hide the dialog.
    GameObject* dialog = Scene::Instantiate(m_delete_data_dialog->gameObject(), m_menu_buttons->Parent());
    // Kept in a member because the confirmation comes after this method has returned.
    m_delete_data_confirmed_listener =
        dialog->GetComponent<ConfirmationDialog>()->on_confirmed_event.Add([this] { DeleteData(); });
}

void MenuManager::DeleteData() {
    // Empties the whole preference store, not just the level progress. The scene is loaded
    // afterwards so that Start and MenuIntro choose the buttons anew.
    PreferenceStore::Current().DeleteAll();
    World::Current().LoadScene(MAIN_MENU_SCENE);
}

void MenuManager::OnExitClick() {
    World::Current().Quit();
}

void MenuManager::OnFeedbackButtonClick() {
    // A refusal is the browser's to log; the menu stays as it is.
    static_cast<void>(WebBrowser::Current().Open(BuildSettings::FEEDBACK_URL));
}

void MenuManager::OnInstagramCLick() {
    // The result is dropped for the same reason as in the feedback click.
    static_cast<void>(WebBrowser::Current().Open(BuildSettings::SOCIAL_URL));
}
