#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

// A sound described in content (Content/audio/*.json), rendered once into a clip at start-up.
// Times in seconds, pitches in semitones, frequencies in hertz, volumes as linear gains.

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct EnvelopeDefinition {
    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f; // 0..1 of the peak, held until the part's duration ends
    float release = 0.01f;
};

struct FilterDefinition {
    FilterType type = FilterType::None;
    float cutoff = 1000.0f;
    float cutoff_end = 1000.0f; // glides from cutoff over the part's sounding time
    float resonance = 0.707f;   // Q
};

// One layer of a sound: an oscillator through an envelope and a filter.
struct PartDefinition {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f; // notes of a song set it
    float transpose = 0.0f;
    float sweep = 0.0f;       // pitch glide, reached after sweep_time and then held
    float sweep_time = -1.0f; // below 0: the part's duration
    float duty = 0.5f;        // high share of a square wave's cycle
    float vibrato_rate = 0.0f;
    float vibrato_depth = 0.0f;
    float start = 0.0f;
    float duration = 0.1f; // held time before the release; notes of a song set it
    float volume = 1.0f;
    EnvelopeDefinition envelope;
    FilterDefinition filter;
};

// A note or chord of a track; no pitches is a rest.
struct NoteEvent {
    float beat = 0.0f;
    float beats = 1.0f;
    std::vector<int> midi_notes;
};

struct TrackDefinition {
    std::string instrument;
    float volume = 1.0f;
    float gate = 0.9f; // share of each note's length that it is held
    std::vector<NoteEvent> notes;
    float length_beats = 0.0f;
};

struct ClipDefinition {
    std::string name;
    int sample_rate = 44100;
    float volume = 1.0f;
    std::optional<float> peak;     // normalise the rendered clip to this peak
    std::optional<float> duration; // the clip's length; otherwise where the sound ends
    bool wrap = false;             // sound past the end is added at the start (seamless loops)
    float tempo = 120.0f;          // beats per minute of the tracks
    std::vector<PartDefinition> parts;
    std::map<std::string, std::vector<PartDefinition>> instruments;
    std::vector<TrackDefinition> tracks;
};
