/*
 * Ends the dialog by destroying its own object on either answer.
 */
#include "Scripts/UI/ConfirmationDialog.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/World.h"

REGISTER_COMPONENT(ConfirmationDialog) {
    r.Operation("OnConfirmButtonPressed", &ConfirmationDialog::OnConfirmButtonPressed)
        .Operation("OnCancelButtonPressed", &ConfirmationDialog::OnCancelButtonPressed);
}

void ConfirmationDialog::OnConfirmButtonPressed() {
    // The event is a member of this component, so raising it needs the component to outlive this
    // call.
    Scene::Destroy(&gameObject());
    on_confirmed_event.Raise();
}

void ConfirmationDialog::OnCancelButtonPressed() {
    Scene::Destroy(&gameObject());
}
