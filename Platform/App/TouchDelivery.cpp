/*
 * Routes touches by a single question, whether the advert card covers the screen: the answer
 * decides both who is pressed and whether the game is blocked.
 */
#include "Platform/App/TouchDelivery.h"

#include "Platform/Render/AdvertCardView.h"
#include "Platform/Services/AdvertCard.h"

void TouchDelivery::Deliver(const std::vector<Touch>& touches) {
    // Asked before Press, which can close the card, and kept for the block below.
    const bool advert = AdvertCard::IsCoveringScreen();
    if (advert)
        AdvertCardView::Press(touches, Vector2(static_cast<float>(Input::ScreenWidth()),
                                               static_cast<float>(Input::ScreenHeight())));
    // The touch that closes the card does not reach the game either.
    Input::SetTouchesBlocked(advert);
    Input::SetTouches(touches);
}

void TouchDelivery::CloseAdvert() {
    if (!AdvertCard::IsCoveringScreen())
        return;
    const Vector2 screen(static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight()));
    // Going through Deliver blocks this touch from the game like a real one.
    Deliver({Touch{0, AdvertCardView::ClosePoint(screen), TouchPhase::Began}});
}
