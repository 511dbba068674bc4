#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/SynthDefinition.h"

class AudioClip;

// Renders sound definitions into clips: every part, and every note of every track through its
// instrument, mixed into one buffer at the definition's sample rate.
class Synthesizer {
public:
    // Seconds of sound that one definition may render.
    static constexpr float LONGEST = 180.0f;
    // Seconds of all its sounds together (a chord of three for a second is three).
    static constexpr double MOST_VOICE_SECONDS = 3600.0;

    // The clip, named after the definition, lasting its duration if given, else the beats of its
    // tracks when it wraps, else until its last sound has faded. Deterministic. Null, with the
    // reason in error, when it would render more than LONGEST seconds or MOST_VOICE_SECONDS.
    static std::shared_ptr<AudioClip> Render(const ClipDefinition& definition, std::string& error);
    // The same clip, rendered on first use of its samples: its length is known at once.
    [[nodiscard]] static std::shared_ptr<AudioClip> Prepare(ClipDefinition definition, std::string& error);

private:
    static std::vector<float> RenderSamples(const ClipDefinition& definition);
};
