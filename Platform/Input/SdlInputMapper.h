#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Core/KeyCode.h"
#include "Platform/Input/TouchTracker.h"

union SDL_Event;
class Letterbox;

// Turns a window's SDL events into the game's input: the mouse's left button as finger 0 and
// touch-screen fingers as fingers 1, 2, ... (each the lowest free number), at screen pixels with
// the origin bottom-left; Escape and the back key as the escape key; the arrow keys, WASD, space,
// return, left shift, X and Z as keys (by position on the keyboard).
class SdlInputMapper {
public:
    static constexpr int MOUSE_FINGER = 0;
    // A number the mapper never gives, for an input script's finger beside the window's.
    static constexpr int SCRIPT_FINGER = -1;

    // Maps one event. window is the game's screen letterboxed into the window, in the window's
    // own coordinates (those of mouse events). Keys go to Input at once; touches wait for NextFrame.
    void Handle(const SDL_Event& event, const Letterbox& window);
    // Cancels every finger down (the window lost the focus, so their ends would be lost).
    void CancelAll();
    // The touches of the frame that begins now.
    std::vector<Touch> NextFrame() { return m_tracker.NextFrame(); }
    // The game's key for an SDL scancode, or KeyCode::None.
    static KeyCode KeyFor(int scancode);

private:
    struct Finger {
        int64_t device;
        int64_t finger;
        int id;
    };
    void Mouse(const SDL_Event& event, const Letterbox& window);
    void TouchScreen(const SDL_Event& event, const Letterbox& window);
    // The game's number for an SDL finger; a new one gets the lowest free number.
    int FingerId(int64_t device, int64_t finger);
    void Forget(int id);

    TouchTracker m_tracker;
    std::vector<Finger> m_fingers;
    bool m_mouse_down = false;
};
