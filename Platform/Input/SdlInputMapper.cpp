/*
 * Sorts SDL events by type and feeds them down two paths. Keys and controller buttons are looked
 * up in a table and pass through Hold, which tells Input only when a key as a whole goes down or
 * up. Mouse and finger events become screen points under a finger number and wait in the touch
 * tracker until NextFrame. Stick positions are kept for each controller and UpdateStick picks one
 * of them. A controller's handle, button holders and stick are all found by its SDL instance id,
 * so ReleaseController can undo them together.
 */
#include "Platform/Input/SdlInputMapper.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Platform/Input/Input.h"
#include "Platform/Input/Letterbox.h"

namespace {
struct KeyEntry {
    SDL_Scancode scancode;
    KeyCode key;
};
// Several scancodes may share a key, which is why Hold tracks holders instead of a single flag. A
// scancode should appear once: KeyFor returns the first match.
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
    {SDL_SCANCODE_F3, KeyCode::F3},
};

struct ButtonEntry {
    SDL_GameControllerButton button;
    KeyCode key;
};
// Start and Back share Escape, and keys here also appear in KEYS, so a keyboard and a controller
// can hold the same key at once.
constexpr ButtonEntry BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
    {SDL_CONTROLLER_BUTTON_B, KeyCode::X},
    {SDL_CONTROLLER_BUTTON_X, KeyCode::LeftShift},
    {SDL_CONTROLLER_BUTTON_Y, KeyCode::Z},
    {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
    {SDL_CONTROLLER_BUTTON_BACK, KeyCode::Escape},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow},
};

// A controller's holders of keys sit below every scancode.
int64_t ButtonHolder(int32_t instance, int button) {
    // Each instance gets its own block of SDL_CONTROLLER_BUTTON_MAX numbers, and the final -1
    // keeps the result below 0: instance 0, button 0 gives -1 and button 3 gives -4, while
    // scancodes start at 0. Without this a button could release a key that the keyboard still
    // holds.
    return -(static_cast<int64_t>(instance) * SDL_CONTROLLER_BUTTON_MAX + button) - 1;
}

// An axis value of -32768..32767 as -1..1, 0 within the dead zone and rising from 0 past it.
float StickAxis(int16_t value) {
    // -32768 / 32767 is slightly below -1, hence the clamp.
    const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    const float beyond = std::fabs(v) - SdlInputMapper::STICK_DEAD_ZONE;
    // What remains past the dead zone is stretched back to the full range, so there is no jump at
    // its edge: with a zone of 0.25, 0.625 gives 0.375 / 0.75 = 0.5 and 1 still gives 1. copysign
    // restores the direction that fabs removed.
    return beyond <= 0.0f ? 0.0f : std::copysign(beyond / (1.0f - SdlInputMapper::STICK_DEAD_ZONE), v);
}
} // namespace

SdlInputMapper::~SdlInputMapper() {
    CloseControllers();
}

KeyCode SdlInputMapper::KeyFor(int scancode) {
    for (const KeyEntry& entry : KEYS)
        if (entry.scancode == scancode)
            return entry.key;
    return KeyCode::None;
}

KeyCode SdlInputMapper::KeyForButton(int button) {
    for (const ButtonEntry& entry : BUTTONS)
        if (entry.button == button)
            return entry.key;
    return KeyCode::None;
}

void SdlInputMapper::Handle(const SDL_Event& event, const Letterbox& window) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, as the key is already held. The scancode itself is the holder,
        // so Return and keypad Enter count separately.
        if (const KeyCode key = KeyFor(event.key.keysym.scancode); key != KeyCode::None && !event.key.repeat)
            Hold(key, event.key.keysym.scancode, event.type == SDL_KEYDOWN);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        Controller(event);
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
        // Motion counts only while the left button is down, so hovering makes no touch.
        if (m_mouse_down && event.motion.which != SDL_TOUCH_MOUSEID)
            m_tracker.Move(MOUSE_FINGER, window.ToScreen(Vector2(static_cast<float>(event.motion.x),
                                                                 static_cast<float>(event.motion.y))));
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return;
    const Vector2 at =
        window.ToScreen(Vector2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        m_mouse_down = true;
        m_tracker.Down(MOUSE_FINGER, at);
    } else if (m_mouse_down) {
        // A release without a recorded press, such as one that arrives after CancelAll, is
        // ignored.
        m_mouse_down = false;
        m_tracker.Up(MOUSE_FINGER, at);
    }
}

void SdlInputMapper::TouchScreen(const SDL_Event& event, const Letterbox& window) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // Finger positions are fractions of the window.
    const Vector2 at = window.ToScreen(Vector2(f.x * window.OutputSize().x, f.y * window.OutputSize().y));
    // A motion or lift from a finger not on record also gets a number here; the tracker ignores a
    // Move or Up for a number it does not hold.
    const int id = FingerId(f.touchId, f.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        m_tracker.Down(id, at);
    } else if (event.type == SDL_FINGERMOTION) {
        m_tracker.Move(id, at);
    } else {
        m_tracker.Up(id, at);
        // The number is free at once, even before the tracker has reported the lift. A new finger
        // may take it in the same frame, and the tracker then keeps the two apart.
        Forget(id);
    }
}

int SdlInputMapper::FingerId(int64_t device, int64_t finger) {
    for (const Finger& f : m_fingers)
        if (f.device == device && f.finger == finger)
            return f.id;
    // Counting starts above the mouse's number. With fingers 1 and 2 down, lifting 1 makes the
    // next new finger 1 again, not 3.
    int id = MOUSE_FINGER + 1;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const Finger& f) { return f.id == id; }))
        ++id;
    m_fingers.push_back({device, finger, id});
    return id;
}

void SdlInputMapper::Forget(int id) {
    std::erase_if(m_fingers, [id](const Finger& f) { return f.id == id; });
}

void SdlInputMapper::Controller(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // NOTE: which is a device index here, an instance id in every other controller event.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            // The instance id is the key for all later events of this controller, so it is read
            // from the opened handle and not taken from the event.
            const int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL counts every open: one met again is closed again.
            if (!m_controllers.emplace(instance, controller).second)
                SDL_GameControllerClose(controller);
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        ReleaseController(event.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            m_sticks[event.caxis.which].x = StickAxis(event.caxis.value);
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            m_sticks[event.caxis.which].y = -StickAxis(event.caxis.value); // SDL's y grows downward
        // Both axes arrive as separate events, so the other one keeps its last value in m_sticks.
        UpdateStick();
        break;
    default:
        // Handle passes on only the button events besides the cases above, so cbutton is the valid
        // member of the union here.
        if (const KeyCode key = KeyForButton(event.cbutton.button); key != KeyCode::None)
            Hold(key, ButtonHolder(event.cbutton.which, event.cbutton.button),
                 event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
}

// Lets go of everything the controller holds. Each mapped button is released whether it was down
// or not, since Hold does nothing for a holder it does not have. An instance that was never opened
// is harmless too: there is just no handle to close.
void SdlInputMapper::ReleaseController(int32_t instance) {
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        if (const KeyCode key = KeyForButton(button); key != KeyCode::None)
            Hold(key, ButtonHolder(instance, button), false);
    // The stick must go before UpdateStick runs, or a controller unplugged while pushed would keep
    // steering.
    m_sticks.erase(instance);
    UpdateStick();
    if (auto it = m_controllers.find(instance); it != m_controllers.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        m_controllers.erase(it);
    }
}

void SdlInputMapper::CloseControllers() {
    // ReleaseController erases the entry it is given, which is what ends this loop. Since it calls
    // SDL and Input, both must still be usable when the destructor gets here.
    while (!m_controllers.empty())
        ReleaseController(m_controllers.begin()->first);
}

void SdlInputMapper::Hold(KeyCode key, int64_t holder, bool down) {
    std::set<int64_t>& holders = m_key_holders[key];
    // Input hears only of a change between no holder and some holder. If Start and Back are both
    // down, letting go of Start leaves Back in the set and Escape stays down; letting go of Back
    // empties it and sends the release.
    const bool was_held = !holders.empty();
    if (down)
        holders.insert(holder);
    else
        holders.erase(holder);
    if (was_held != !holders.empty())
        Input::SetKey(key, !holders.empty());
}

void SdlInputMapper::UpdateStick() {
    // With two controllers, the one pushed further steers.
    Vector2 stick;
    // Lengths are compared squared, after the dead zone: (0.5, 0.5) gives 0.5 and beats (0.6, 0)
    // with 0.36. On a tie the lower instance id wins, because the map is ordered and the
    // comparison is strict.
    for (const auto& [instance, s] : m_sticks)
        if (s.SqrMagnitude() > stick.SqrMagnitude())
            stick = s;
    Input::SetStick(stick);
}

void SdlInputMapper::CancelAll() {
    if (m_mouse_down)
        m_tracker.Cancel(MOUSE_FINGER);
    // With the flag cleared, the button's later motion and release do nothing until it is pressed
    // again.
    m_mouse_down = false;
    for (const Finger& f : m_fingers)
        m_tracker.Cancel(f.id);
    m_fingers.clear();
}
