#pragma once
#include "Platform/Core/Color.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Vector.h"

class Button;
class Image;

// One level of the level selector: pressable up to the highest unlocked level, coloured by
// whether its level is that one, an earlier one or a locked one. A locked one shakes when tapped.
class LevelButton : public Component {
    DECLARE_COMPONENT(LevelButton);

public:
    // Bound to its own button: loads its level.
    void OnButtonTouched();
    // Bound to its button's presses while it is locked: a short shake, so the tap is not lost.
    void OnLockedButtonTouched();

    void OnCreate() override;
    void OnDisable() override;

private:
    int m_level = 0; // the scene index it loads
    Ref<Image> m_button_background;
    Color m_current_level_color = Color::Clear();
    Color m_previous_levels_color = Color::Clear();
    Color m_next_levels_color = Color::Clear();
    Ref<Button> m_button_component; // found in the creation hook

    Sequence Shake();
    Vector3 m_rest_position;
    SequenceHandle m_shake_coroutine;
};
