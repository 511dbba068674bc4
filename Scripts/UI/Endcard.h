#pragma once
#include "Platform/Core/Component.h"

// The end card's two buttons: the feedback form in the browser, or the main menu.
class Endcard : public Component {
    DECLARE_COMPONENT(Endcard);

public:
    void OnFeedbackButtonPressed();
    void OnMenuButtonPressed();
};
