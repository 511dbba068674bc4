#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Platform/Core/KeyCode.h"
#include "Platform/Input/TouchTracker.h"

union SDL_Event;
class Letterbox;

// Turns a window's SDL events into the game's input: the mouse's left button as finger 0 and
// touch-screen fingers as fingers 1, 2, ... (each the lowest free number), at screen pixels with
// the origin bottom-left; Escape and the back key as the escape key; the arrow keys, WASD, space,
// return, left shift, X, Z and F3 as keys (by position on the keyboard). Game controllers (SDL's
// game-controller API): the left stick as the axes' stick, the D-pad as the arrow keys, A as space,
// B as X, X as left shift, Y as Z, Start and Back as the escape key.
class SdlInputMapper {
public:
    static constexpr int MOUSE_FINGER = 0;
    // A number the mapper never gives, for an input script's finger beside the window's.
    static constexpr int SCRIPT_FINGER = -1;
    // Share of a stick's travel, from the centre, that reads as 0.
    static constexpr float STICK_DEAD_ZONE = 0.25f;

    SdlInputMapper() = default;
    ~SdlInputMapper();
    SdlInputMapper(const SdlInputMapper&) = delete;
    SdlInputMapper& operator=(const SdlInputMapper&) = delete;

    // Maps one event. window is the game's screen letterboxed into the window, in the window's
    // own coordinates (those of mouse events). Keys go to Input at once; touches wait for NextFrame.
    void Handle(const SDL_Event& event, const Letterbox& window);
    // Cancels every finger down (the window lost the focus, so their ends would be lost).
    void CancelAll();
    // The touches of the frame that begins now.
    std::vector<Touch> NextFrame() { return m_tracker.NextFrame(); }
    // Closes the controllers opened, releasing their keys and stick.
    void CloseControllers();
    // The game's key for an SDL scancode, or KeyCode::None.
    static KeyCode KeyFor(int scancode);
    // The game's key for a controller button (SDL_GameControllerButton), or KeyCode::None.
    static KeyCode KeyForButton(int button);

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
    void Controller(const SDL_Event& event);
    void ReleaseController(int32_t instance);
    // A key is held while any of its holders (a scancode, or a controller's button) holds it.
    void Hold(KeyCode key, int64_t holder, bool down);
    void UpdateStick();

    TouchTracker m_tracker;
    std::vector<Finger> m_fingers;
    bool m_mouse_down = false;
    std::map<KeyCode, std::set<int64_t>> m_key_holders;
    std::map<int32_t, void*> m_controllers; // by SDL instance id: the SDL_GameController opened
    std::map<int32_t, Vector2> m_sticks;    // by SDL instance id: after the dead zone, up positive
};
