#pragma once
#include <vector>

#include "Platform/Input/Input.h"

// Hands the frame's touches (from a window, an input script or both) on as a phone would: while
// the advert card covers the screen the first to begin presses it, on its close button or on the
// advert, and the game sees none. Call once a frame, after Input::BeginFrame.
class TouchDelivery {
public:
    static void Deliver(const std::vector<Touch>& touches);
    // As a player closes an advert: a finger down on its close button, while one covers the screen.
    static void CloseAdvert();
};
