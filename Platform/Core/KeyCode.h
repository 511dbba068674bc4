#pragma once
#include <string_view>

// Keys the game reads. Escape is also the phone's back key.
enum class KeyCode {
    None,
    Escape,
    Space,
    Return,
    F3,
    LeftShift,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    D,
    S,
    W,
    X,
    Z,
};

// "escape", "space", "a", ...; KeyCode::None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);
