#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "Platform/Core/KeyCode.h"
#include "Platform/Core/Vector.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger contact of this frame, in screen pixels with the origin bottom-left.
struct Touch {
    int finger_id = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// Fingers a phone's screen tracks at once: lists of touches have room for as many from the start,
// so a frame's first touch allocates nothing.
inline constexpr size_t FINGERS_AT_ONCE = 10;

// The frame's input as the game reads it: touches, keys, axes and the screen size. Filled by the
// frame loop's input step from the window or from an input script.
class Input {
public:
    static int TouchCount();
    // The index-th touch of this frame; index must be below TouchCount().
    static Touch GetTouch(int index);
    // Held this frame.
    static bool GetKey(KeyCode key);
    // Went down / up this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // "Horizontal" (left/right arrows, A/D) or "Vertical" (up/down arrows, W/S): -1, 0 or 1 while
    // one of its keys is held, else a game controller's stick, -1..1.
    static float GetAxisRaw(std::string_view axis);
    static float GetAxis(std::string_view axis) { return GetAxisRaw(axis); }
    // Screen size in pixels.
    static int ScreenWidth();
    static int ScreenHeight();

    // --- Driver side ---
    static void SetScreenSize(int width, int height);
    // Starts the frame's input: forgets last frame's key edges.
    static void BeginFrame();
    static void SetTouches(const std::vector<Touch>& touches);
    static void SetKey(KeyCode key, bool down);
    // A game controller's stick, each axis -1..1 with up positive; kept until set again.
    static void SetStick(Vector2 stick);
    // While set (an advert covers the screen) the game sees no touches.
    static void SetTouchesBlocked(bool blocked);
    static void Reset();

    // --- Overlay side ---
    // Asked about each touch as it begins (not while touches are blocked): true takes the finger
    // for the overlay (a button under it), and TouchCount/GetTouch leave it out until it ends.
    // Empty: no finger is taken. Reset keeps it.
    static void SetTouchClaimer(std::function<bool(const Touch&)> claimer);
    // This frame's touches of the fingers the overlay took.
    static const std::vector<Touch>& ClaimedTouches();
};
