/*
 * Turns note names such as C#4 into MIDI note numbers, and MIDI numbers into frequencies. ToMidi
 * eats the name from the front: a capital letter, an optional # or b, then an octave that must use
 * up the rest.
 */
#include "Platform/Audio/NoteName.h"

#include <charconv>
#include <cmath>

namespace {
constexpr int A4_MIDI = 69;
constexpr float A4_HERTZ = 440.0f;

std::optional<int> Semitone(char letter) {
    switch (letter) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        return std::nullopt;
    }
}
} // namespace

std::optional<int> NoteName::ToMidi(std::string_view name) {
    if (name.size() < 2)
        return std::nullopt;
    std::optional<int> semitone = Semitone(name[0]);
    if (!semitone)
        return std::nullopt;
    name.remove_prefix(1);
    // The size check above guarantees a character here. After an accidental nothing may be left,
    // as in "C#", and from_chars then reports an error.
    if (name[0] == '#' || name[0] == 'b') {
        *semitone += name[0] == '#' ? 1 : -1;
        name.remove_prefix(1);
    }
    int octave = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), octave);
    if (error != std::errc() || end != name.data() + name.size() || octave < -1 || octave > 9)
        return std::nullopt;
    // A4 gives (4 + 1) * 12 + 9 = 69. Cb4 gives 59, the same as B3.
    return (octave + 1) * 12 + *semitone;
}

float NoteName::MidiToFrequency(float midi) {
    // Twelve semitones double the frequency: 81 gives 440 * 2 = 880. Fractional notes fall in
    // between.
    return A4_HERTZ * std::exp2((midi - static_cast<float>(A4_MIDI)) / 12.0f);
}
