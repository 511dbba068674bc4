#pragma once
#include "Platform/Core/Component.h"

// The card of a scene that is not built yet: a tap anywhere or the escape key (the back button)
// returns to the main menu, so no scene is a dead end.
class ComingSoonCard : public Component {
    DECLARE_COMPONENT(ComingSoonCard);

public:
    static constexpr int MAIN_MENU_SCENE = 0;

    void Update() override;
};
