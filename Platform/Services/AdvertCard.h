#pragma once
#include <functional>

// The full-screen card of a house advert. While it covers the screen the frame loop hands the
// game no touches and the renderer draws it over everything. Main thread only.
class AdvertCard {
public:
    // Puts the card over the screen; on_closed runs when the player closes it, on_clicked when they
    // press the advert. Must not be called while a card covers the screen.
    static void Cover(std::function<void()> on_closed, std::function<void()> on_clicked);
    // True from Cover until the card is closed or withdrawn.
    static bool IsCoveringScreen();
    // The player pressed the close button: the card goes, then reports closed. Does nothing when
    // no card covers the screen.
    static void PressClose();
    // The player pressed the advert itself: reports clicked; the card stays.
    static void PressAdvert();
    // Takes the card away without a report (its advert is gone).
    static void Withdraw();
};
