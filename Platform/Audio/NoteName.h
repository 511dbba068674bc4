#pragma once
#include <optional>
#include <string_view>

// Note names as musicians write them: "A4" is 440 Hz, "C#5" and "Db5" are the same key.
namespace NoteName {
// The MIDI key number of a name like "C4", "F#3" or "Bb2" (octaves -1..9); empty when malformed.
std::optional<int> ToMidi(std::string_view name);
// Hertz of a (fractional) MIDI key number in equal temperament.
float MidiToFrequency(float midi);
} // namespace NoteName
