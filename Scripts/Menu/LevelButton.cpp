#include "Scripts/Menu/LevelButton.h"

#include <string>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Platform/Render/Button.h"
#include "Platform/Render/Image.h"
#include "Scripts/Player/PlayerData.h"

REGISTER_COMPONENT(LevelButton) {
    r.Field("m_level", &LevelButton::m_level)
        .Field("m_button_background", &LevelButton::m_button_background)
        .Field("m_current_level_color", &LevelButton::m_current_level_color)
        .Field("m_previous_levels_color", &LevelButton::m_previous_levels_color)
        .Field("m_next_levels_color", &LevelButton::m_next_levels_color)
        .State("m_button_component", &LevelButton::m_button_component)
        .Operation("OnButtonTouched", &LevelButton::OnButtonTouched)
        .Validate([](const LevelButton& b, ValidationErrors& e) {
            const int scene_count = static_cast<int>(World::Current().SceneList().size());
            if (b.m_level < 0 || b.m_level >= scene_count)
                e.Add("m_level", "is not in the scene list (" + std::to_string(scene_count) + " scenes)");
            if (!b.GetComponent<Button>())
                e.Add("m_button_component", "the object needs a Button");
        });
}

void LevelButton::OnCreate() {
    m_button_component = GetComponent<Button>();
    const int highest = PlayerData::HighestLevel();
    m_button_component->SetInteractable(highest >= m_level);
    if (m_level == highest)
        m_button_background->SetColor(m_current_level_color);
    else if (m_level < highest)
        m_button_background->SetColor(m_previous_levels_color);
    else
        m_button_background->SetColor(m_next_levels_color);
}

void LevelButton::OnButtonTouched() {
    World::Current().LoadScene(m_level);
}
