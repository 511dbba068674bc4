/*
 * Translates between key codes and names by a linear search through one table, so both directions
 * agree.
 */
#include "Platform/Core/KeyCode.h"

#include <array>
#include <utility>

namespace {
// Matching is exact, so "Space" is not found. A new key needs an entry here and a larger array
// size; without one, KeyCodeName returns "none" for it.
constexpr std::array<std::pair<KeyCode, std::string_view>, 16> NAMES{{
    {KeyCode::None, "none"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Space, "space"},
    {KeyCode::Return, "return"},
    {KeyCode::F3, "f3"},
    {KeyCode::LeftShift, "leftshift"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::A, "a"},
    {KeyCode::D, "d"},
    {KeyCode::S, "s"},
    {KeyCode::W, "w"},
    {KeyCode::X, "x"},
    {KeyCode::Z, "z"},
}};
} // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    for (const auto& [key, text] : NAMES)
        if (text == name)
            return key;
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    for (const auto& [k, text] : NAMES)
        if (k == key)
            return text;
    return "none";
}
