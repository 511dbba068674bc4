#include "Scripts/UI/Endcard.h"

#include "BuildSettings.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/World.h"
#include "Platform/Services/WebBrowser.h"
#include "Scripts/Level/LevelManager.h"

REGISTER_COMPONENT(Endcard) {
    r.Operation("OnFeedbackButtonPressed", &Endcard::OnFeedbackButtonPressed)
        .Operation("OnMenuButtonPressed", &Endcard::OnMenuButtonPressed);
}

void Endcard::OnFeedbackButtonPressed() {
    // A refusal is the browser's to log; the card stays as it is.
    static_cast<void>(WebBrowser::Current().Open(BuildSettings::FEEDBACK_URL));
}

void Endcard::OnMenuButtonPressed() {
    World::Current().LoadScene(LevelManager::MAIN_MENU_SCENE);
}
