#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"

// A question over the screen with two answers, made from its prefab when it is asked: confirming
// raises on_confirmed_event; either answer (or a tap beside the panel) takes the dialog away.
class ConfirmationDialog : public Component {
    DECLARE_COMPONENT(ConfirmationDialog);

public:
    void OnConfirmButtonPressed();
    void OnCancelButtonPressed();

    Event<> on_confirmed_event;
};
