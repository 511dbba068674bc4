#pragma once
#include <vector>

#include "Platform/Core/Vector.h"
#include "Platform/Input/Input.h"

struct DrawContext;

// How the house advert's card looks over everything while it covers the screen, and where its
// close button is. Screen pixels, origin bottom-left.
class AdvertCardView {
public:
    // Draws the card; context maps screen pixels to output pixels.
    static void Draw(DrawContext& context);
    // Whether a screen point is on the card's close button (elsewhere presses the advert).
    static bool IsOnClose(Vector2 point, Vector2 screen_size);
    // The frame's touches while the card covers the screen: the first that begins presses the
    // close button or the advert.
    static void Press(const std::vector<Touch>& touches, Vector2 screen_size);
    // The centre of the close button, where a player taps to close the card.
    static Vector2 ClosePoint(Vector2 screen_size);
};
