#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Object.h"

class Animator;
class ConfirmationDialog;
class GameObject;

// The main menu: its opening animation, then the start button for a new player or continue and
// levels for a returning one; the level selector, delete data (asked once more), the web pages
// and exit. Its operations are bound to the menu's buttons.
class MenuManager : public Component {
    DECLARE_COMPONENT(MenuManager);

public:
    static constexpr int FIRST_LEVEL = 1;
    static constexpr int MAIN_MENU_SCENE = 0;

    // A new player sees the opening story and then level 1; a returning one goes to the highest level.
    void OnPlayClick();
    void OnSelectLevelClick();
    void OnBackButtonClick();
    // Asks whether to erase every saved setting; a yes erases them and starts the menu again.
    void OnDeleteDataClick();
    // A tap on the opening story: once it has been watched through, it skips to where it ends.
    void OnIntroStoryTapped();
    void OnExitClick();
    void OnFeedbackButtonClick();
    void OnInstagramCLick();

    void Start() override;

private:
    Sequence MenuIntro();
    Sequence GameStart();
    void EndIntroStory();
    void DeleteData();

    Ref<Animator> m_anim;
    Ref<Animator> m_anim_intro_scene;
    Ref<GameObject> m_language_selector;
    Ref<GameObject> m_level_selector;
    Ref<GameObject> m_menu_buttons;
    Ref<GameObject> m_start_game_button;
    Ref<GameObject> m_continue_game_button;
    Ref<GameObject> m_levels_button;
    Ref<GameObject> m_delete_data_button;
    float m_timeToExit = 0.0f;                    // seconds of the opening story before level 1 loads
    Ref<ConfirmationDialog> m_delete_data_dialog; // a prefab, made over the menu when asked
    Subscription m_delete_data_confirmed_listener;
};
