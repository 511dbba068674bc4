#pragma once
#include "Platform/Core/Color.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

class Button;
class Image;

// One level of the level selector: pressable up to the highest unlocked level, coloured by
// whether its level is that one, an earlier one or a locked one.
class LevelButton : public Component {
    DECLARE_COMPONENT(LevelButton);

public:
    // Bound to its own button: loads its level.
    void OnButtonTouched();

    void OnCreate() override;

private:
    int m_level = 0; // the scene index it loads
    Ref<Image> m_button_background;
    Color m_current_level_color = Color::Clear();
    Color m_previous_levels_color = Color::Clear();
    Color m_next_levels_color = Color::Clear();
    Ref<Button> m_button_component; // found in the creation hook
};
