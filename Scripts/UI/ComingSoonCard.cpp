/*
 * Polls touch and keyboard once a frame and loads the menu scene on either.
 */
#include "Scripts/UI/ComingSoonCard.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"

REGISTER_COMPONENT(ComingSoonCard) {}

void ComingSoonCard::Update() {
    // The count is tested first, so touch 0 is read only when it exists.
    const bool tapped = Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    if (tapped || Input::GetKeyDown(KeyCode::Escape))
        World::Current().LoadScene(MAIN_MENU_SCENE);
}
