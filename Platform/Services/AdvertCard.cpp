/*
 * Keeps the one card on screen in a global: Cover fills it and blocks touches, Withdraw empties it
 * and unblocks them, and PressClose goes through Withdraw before reporting.
 */
#include "Platform/Services/AdvertCard.h"

#include "Platform/Core/Assert.h"
#include "Platform/Input/Input.h"

namespace {
struct Card {
    bool covering = false;
    std::function<void()> on_closed;
    std::function<void()> on_clicked;
};
Card g_card;
} // namespace

void AdvertCard::Cover(std::function<void()> on_closed, std::function<void()> on_clicked) {
    UNIPEDE_ASSERT(!g_card.covering);
    g_card = {true, std::move(on_closed), std::move(on_clicked)};
    Input::SetTouchesBlocked(true);
}

bool AdvertCard::IsCoveringScreen() {
    return g_card.covering;
}

void AdvertCard::PressClose() {
    if (!g_card.covering)
        return;
    // Moved out first because Withdraw resets the card; called last so that the callback may Cover
    // again.
    const std::function<void()> on_closed = std::move(g_card.on_closed);
    Withdraw();
    on_closed();
}

void AdvertCard::PressAdvert() {
    if (!g_card.covering)
        return;
    // A copy, so the running function survives if the callback withdraws the card.
    const std::function<void()> on_clicked = g_card.on_clicked;
    on_clicked();
}

void AdvertCard::Withdraw() {
    g_card = Card();
    Input::SetTouchesBlocked(false);
}
