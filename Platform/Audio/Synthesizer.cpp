/*
 * Turns a clip definition into samples. Its parts and track notes are flattened into a list of
 * sounds, each sound is mixed into one buffer, and the buffer is then folded or cut to the clip's
 * length and scaled. Prepare only measures and checks the limits, then gives the clip a callback
 * owning the definition; that callback builds the list again, because sounds point into the
 * definition. Both passes must compute the length alike, so that the length announced matches the
 * samples delivered.
 */
#include "Platform/Audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

#include "Platform/Audio/AdsrEnvelope.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/NoteName.h"
#include "Platform/Audio/Oscillator.h"
#include "Platform/Audio/StateVariableFilter.h"

namespace {
// Samples between updates of pitch and cutoff.
constexpr int CONTROL_BLOCK = 32;
// A cut that is not a wrap fades out over this long instead of clicking.
constexpr float CUT_FADE = 0.005f;

// One part sounding once: a part of the definition, or an instrument's part playing one note.
struct Sound {
    // Borrowed from the definition, which must outlive the sound and keep its parts in place.
    const PartDefinition* part;
    float start;
    // Seconds before the release begins; the release comes on top of it.
    float held;
    float frequency;
    float volume;
};

// The order matters: a sound's index goes into its seed.
std::vector<Sound> CollectSounds(const ClipDefinition& d) {
    std::vector<Sound> sounds;
    for (const PartDefinition& part : d.parts)
        sounds.push_back({&part, part.start, part.duration, part.frequency, part.volume});
    // At tempo 120 a beat is 0.5 s, so a one-beat note at beat 3 with gate 0.8 starts at 1.5 s and
    // is held for 0.4 s. An instrument part's start delays it within the note, while its own
    // duration and frequency are ignored.
    const float beat_seconds = 60.0f / d.tempo;
    for (const TrackDefinition& track : d.tracks) {
        const std::vector<PartDefinition>& instrument = d.instruments.at(track.instrument);
        for (const NoteEvent& note : track.notes)
            for (int midi : note.midi_notes)
                for (const PartDefinition& part : instrument)
                    sounds.push_back(
                        {&part, note.beat * beat_seconds + part.start, note.beats * beat_seconds * track.gate,
                         NoteName::MidiToFrequency(static_cast<float>(midi)), part.volume * track.volume});
    }
    return sounds;
}

float SoundEnd(const Sound& sound) {
    return sound.start + sound.held + sound.part->envelope.release;
}

float NaturalEnd(const std::vector<Sound>& sounds) {
    float end = 0.0f;
    for (const Sound& sound : sounds)
        end = std::max(end, SoundEnd(sound));
    return end;
}

float TrackSeconds(const ClipDefinition& d) {
    float beats = 0.0f;
    for (const TrackDefinition& track : d.tracks)
        beats = std::max(beats, track.length_beats);
    // The longest track decides: 16 beats at tempo 120 make 8 s.
    return beats * 60.0f / d.tempo;
}

// Rounds to the nearest frame. Seconds must not be negative, as the result is unsigned.
size_t Frames(float seconds, int rate) {
    return static_cast<size_t>(std::lround(seconds * static_cast<float>(rate)));
}

// The same name and index give the same seed, which keeps renders repeatable; the index sets apart
// the sounds of one clip.
uint32_t Seed(std::string_view name, size_t index) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (char c : name)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash ^ static_cast<uint32_t>(index * 2654435761u);
}

// Oscillator increment per sample at seconds into a sound.
float IncrementAt(const Sound& sound, float seconds, int rate) {
    const PartDefinition& p = *sound.part;
    // A negative sweep time stretches the sweep over the held time; zero applies the whole sweep
    // from the start.
    const float sweep_time = p.sweep_time >= 0.0f ? p.sweep_time : sound.held;
    const float sweep_share = sweep_time > 0.0f ? std::min(seconds / sweep_time, 1.0f) : 1.0f;
    // A sweep of 12 over 0.5 s has added 6 semitones at 0.25 s, which multiplies the frequency by
    // about 1.41.
    float semitones = p.transpose + p.sweep * sweep_share;
    if (p.vibrato_depth > 0.0f)
        semitones += p.vibrato_depth * std::sin(2.0f * std::numbers::pi_v<float> * p.vibrato_rate * seconds);
    const float frequency = sound.frequency * std::exp2(semitones / 12.0f);
    // Stays just below half the sample rate, the highest frequency that samples can represent.
    return std::min(frequency / static_cast<float>(rate), 0.49f);
}

// The filter's cutoff glides from cutoff to cutoff_end over the sound's length, evenly in pitch.
class CutoffGlide {
public:
    // The starting cutoff is a divisor here, so it must not be zero.
    CutoffGlide(const FilterDefinition& filter, float length)
        : m_from(filter.cutoff), m_ratio(filter.cutoff_end / filter.cutoff), m_length(length) {}
    bool Moves() const { return m_ratio != 1.0f && m_length > 0.0f; }
    float At(float seconds) const {
        // From 400 to 1600 over 2 s, the cutoff at 1 s is 400 * 4^0.5 = 800, not the linear middle
        // of 1000.
        return Moves() ? m_from * std::pow(m_ratio, seconds / m_length) : m_from;
    }

private:
    float m_from;
    float m_ratio;
    float m_length;
};

// Adds the block's samples to out under an envelope that goes linearly from level to level_end.
void AddBlock(const float* block, int count, float level, float level_end, float volume, float* out) {
    // The last sample stops one step short of level_end, the level at which the next block starts,
    // so the envelope has no jump or repeated value between blocks.
    const float step = (level_end - level) / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
        out[i] += block[i] * (level + step * static_cast<float>(i)) * volume;
}

void RenderSound(const Sound& sound, uint32_t seed, int rate, std::vector<float>& buffer) {
    const PartDefinition& p = *sound.part;
    const AdsrEnvelope envelope(p.envelope, sound.held);
    // Limiting the offset to the buffer's size keeps the subtraction for the frame count from
    // wrapping below zero.
    const size_t offset = std::min(Frames(sound.start, rate), buffer.size());
    const size_t frames = std::min(Frames(envelope.AudibleLength(), rate), buffer.size() - offset);
    Oscillator oscillator(p.wave, p.duty, seed);
    StateVariableFilter filter(p.filter.type, p.filter.resonance);
    const CutoffGlide cutoff(p.filter, envelope.Length());
    // Needed even for a cutoff that stays put, since the loop only updates a moving one.
    filter.SetCutoff(cutoff.At(0.0f), rate);
    const float seconds_per_frame = 1.0f / static_cast<float>(rate);
    float block[CONTROL_BLOCK];
    for (size_t begin = 0; begin < frames; begin += CONTROL_BLOCK) {
        // The last block may be short: 100 frames run as 32, 32, 32 and 4.
        const int count = static_cast<int>(std::min<size_t>(CONTROL_BLOCK, frames - begin));
        const float seconds = static_cast<float>(begin) * seconds_per_frame;
        const float seconds_end = static_cast<float>(begin + count) * seconds_per_frame;
        if (cutoff.Moves())
            filter.SetCutoff(cutoff.At(seconds), rate);
        oscillator.Fill(block, count, IncrementAt(sound, seconds, rate));
        filter.Process(block, count);
        AddBlock(block, count, envelope.Level(seconds), envelope.Level(seconds_end), sound.volume,
                 &buffer[offset + begin]);
    }
}

// Adds what rings past the end onto the beginning, so a looping clip keeps its tails. The modulo
// lets a tail go round more than once: with length 100, sample 230 lands on 30. Length must be at
// least 1.
void Fold(std::vector<float>& buffer, size_t length) {
    for (size_t i = length; i < buffer.size(); ++i)
        buffer[i % length] += buffer[i];
    buffer.resize(length);
}

void Cut(std::vector<float>& buffer, size_t length, int rate) {
    // Compared before the resize, which discards the evidence. A buffer that already fits gets no
    // fade.
    const bool cuts_sound = buffer.size() > length;
    buffer.resize(length);
    if (!cuts_sound)
        return;
    const size_t fade = std::min(length, Frames(CUT_FADE, rate));
    // Counts back from the end, so the last sample becomes zero. At 48000 Hz the fade covers 240
    // samples, and i = 120 is halved.
    for (size_t i = 0; i < fade; ++i)
        buffer[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

// A given peak replaces the volume: a highest sample of 2.0 with peak 0.5 gives gain 0.25. A
// silent buffer keeps gain 1, avoiding a division by zero.
void Level(std::vector<float>& buffer, const ClipDefinition& d) {
    float gain = d.volume;
    if (d.peak) {
        float highest = 0.0f;
        for (float sample : buffer)
            highest = std::max(highest, std::fabs(sample));
        gain = highest > 0.0f ? *d.peak / highest : 1.0f;
    }
    for (float& sample : buffer)
        sample = std::clamp(sample * gain, -1.0f, 1.0f);
}

// Seconds of oscillator, filter and envelope work: the time a render takes grows with it.
double VoiceSeconds(const std::vector<Sound>& sounds, float clip_seconds) {
    double seconds = 0.0;
    for (const Sound& sound : sounds)
        seconds += std::min(SoundEnd(sound) - sound.start, clip_seconds);
    return seconds;
}

// A wrapping clip with tracks ends on the beat rather than when its last sound fades, so that it
// repeats in time.
float LengthOf(const ClipDefinition& d, const std::vector<Sound>& sounds) {
    if (d.duration)
        return *d.duration;
    if (d.wrap && !d.tracks.empty())
        return TrackSeconds(d);
    return NaturalEnd(sounds);
}
} // namespace

std::shared_ptr<AudioClip> Synthesizer::Render(const ClipDefinition& definition, std::string& error) {
    std::shared_ptr<AudioClip> clip = Prepare(definition, error);
    // Called only to force the rendering now; the samples stay with the clip.
    if (clip)
        clip->Samples();
    return clip;
}

std::shared_ptr<AudioClip> Synthesizer::Prepare(ClipDefinition definition, std::string& error) {
    const std::vector<Sound> sounds = CollectSounds(definition);
    // Takes the longer of the two because the whole tail is rendered before a cut: a duration of 1
    // s does not admit a sound ending at 200 s.
    const float seconds = std::max(LengthOf(definition, sounds), NaturalEnd(sounds));
    if (seconds > LONGEST) {
        error = "renders " + std::to_string(static_cast<int>(seconds)) + " s of sound; at most " +
                std::to_string(static_cast<int>(LONGEST)) + " s are allowed";
        return nullptr;
    }
    // Catches dense clips that are short enough: 1000 sounds of 4 s make 4000 s of voices, however
    // much they overlap.
    if (const double voices = VoiceSeconds(sounds, seconds); voices > MOST_VOICE_SECONDS) {
        error = "plays " + std::to_string(static_cast<long>(voices)) + " s of voices; at most " +
                std::to_string(static_cast<long>(MOST_VOICE_SECONDS)) + " s are allowed";
        return nullptr;
    }
    // At least one frame, even for a definition with no sounds.
    const size_t length = std::max<size_t>(Frames(LengthOf(definition, sounds), definition.sample_rate), 1);
    // The name and rate are copied out first, because the definition is moved into the callback
    // within the same call.
    std::string name = definition.name;
    const int rate = definition.sample_rate;
    return std::make_shared<AudioClip>(std::move(name), length, rate,
                                       [d = std::move(definition)] { return RenderSamples(d); });
}

std::vector<float> Synthesizer::RenderSamples(const ClipDefinition& d) {
    const std::vector<Sound> sounds = CollectSounds(d);
    const size_t length = std::max<size_t>(Frames(LengthOf(d, sounds), d.sample_rate), 1);
    // Long enough for each sound to ring out; Fold or Cut then deals with the excess.
    std::vector<float> buffer(std::max(length, Frames(NaturalEnd(sounds), d.sample_rate)), 0.0f);
    for (size_t i = 0; i < sounds.size(); ++i)
        RenderSound(sounds[i], Seed(d.name, i), d.sample_rate, buffer);
    if (d.wrap)
        Fold(buffer, length);
    else
        Cut(buffer, length, d.sample_rate);
    // Comes last, since folding adds samples together and can raise the peak.
    Level(buffer, d);
    return buffer;
}
