/*
 * Sorts SDL events into keys, which go straight to Input, and contacts, which are turned into
 * screen positions and queued in the touch tracker until NextFrame collects them. m_mouse_down and
 * m_fingers record which contacts are open. They let stray mouse moves and releases be dropped,
 * keep a finger's number the same from press to release, and tell CancelAll what to end.
 */
#include "Platform/Input/SdlInputMapper.h"

#include <SDL.h>

#include <algorithm>

#include "Platform/Input/Input.h"
#include "Platform/Render/Letterbox.h"

namespace {
struct KeyEntry {
    SDL_Scancode scancode;
    KeyCode key;
};
// Several scancodes may lead to one key. KeyFor takes the first match, so a scancode should be
// listed only once.
constexpr KeyEntry KEYS[] = {
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_A, KeyCode::A},
    {SDL_SCANCODE_D, KeyCode::D},
    {SDL_SCANCODE_S, KeyCode::S},
    {SDL_SCANCODE_W, KeyCode::W},
    {SDL_SCANCODE_X, KeyCode::X},
    {SDL_SCANCODE_Z, KeyCode::Z},
};
} // namespace

KeyCode SdlInputMapper::KeyFor(int scancode) {
    for (const KeyEntry& entry : KEYS)
        if (entry.scancode == scancode)
            return entry.key;
    return KeyCode::None;
}

void SdlInputMapper::Handle(const SDL_Event& event, const Letterbox& window) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Unmapped keys stop here and do not reach the key state; auto-repeat is not a new press.
        if (const KeyCode key = KeyFor(event.key.keysym.scancode); key != KeyCode::None && !event.key.repeat)
            Input::SetKey(key, event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        Mouse(event, window);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        TouchScreen(event, window);
        break;
    default:
        break;
    }
}

void SdlInputMapper::Mouse(const SDL_Event& event, const Letterbox& window) {
    // Mouse events that SDL makes up from fingers: the fingers come on their own.
    if (event.type == SDL_MOUSEMOTION) {
        // Motion with the button up is only hovering, which has no counterpart among touches.
        if (m_mouse_down && event.motion.which != SDL_TOUCH_MOUSEID)
            m_tracker.Move(MOUSE_FINGER, window.ToScreen(Vector2(static_cast<float>(event.motion.x),
                                                                 static_cast<float>(event.motion.y))));
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return;
    const Vector2 at =
        window.ToScreen(Vector2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
    // CancelAll clears m_mouse_down, so the release that follows a cancelled press is dropped
    // instead of ending the touch a second time.
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        m_mouse_down = true;
        m_tracker.Down(MOUSE_FINGER, at);
    } else if (m_mouse_down) {
        m_mouse_down = false;
        m_tracker.Up(MOUSE_FINGER, at);
    }
}

void SdlInputMapper::TouchScreen(const SDL_Event& event, const Letterbox& window) {
    // The fractions are scaled to window coordinates first, as ToScreen expects: 0.25 across an
    // output 800 wide is x = 200.
    const SDL_TouchFingerEvent& f = event.tfinger;
    // Finger positions are fractions of the window.
    const Vector2 at = window.ToScreen(Vector2(f.x * window.OutputSize().x, f.y * window.OutputSize().y));
    const int id = FingerId(f.touchId, f.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        m_tracker.Down(id, at);
    } else if (event.type == SDL_FINGERMOTION) {
        m_tracker.Move(id, at);
    } else {
        m_tracker.Up(id, at);
        // The number is free again at once. If a new finger takes it before the next frame, the
        // tracker restarts that entry as a new touch.
        Forget(id);
    }
}

// Device and finger id together identify a contact. The search starts just above the mouse's
// number, so the two cannot collide; with 1 and 3 in use, a new finger gets 2.
int SdlInputMapper::FingerId(int64_t device, int64_t finger) {
    for (const Finger& f : m_fingers)
        if (f.device == device && f.finger == finger)
            return f.id;
    int id = MOUSE_FINGER + 1;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const Finger& f) { return f.id == id; }))
        ++id;
    m_fingers.push_back({device, finger, id});
    return id;
}

void SdlInputMapper::Forget(int id) {
    std::erase_if(m_fingers, [id](const Finger& f) { return f.id == id; });
}

// The touches are only marked here: the game sees them as Canceled through the following
// NextFrame, so that call must still be made.
void SdlInputMapper::CancelAll() {
    if (m_mouse_down)
        m_tracker.Cancel(MOUSE_FINGER);
    m_mouse_down = false;
    for (const Finger& f : m_fingers)
        m_tracker.Cancel(f.id);
    m_fingers.clear();
}
