#pragma once
#include <vector>

class AudioClip;

// One clip sounding: where it is and how loud. A playback holds one for its current clip and
// one per one-shot.
class AudioVoice {
public:
    AudioVoice() = default;
    // gain scales this voice only (a one-shot's volume scale).
    AudioVoice(const AudioClip* clip, float gain) : m_clip(clip), m_gain(gain) {}

    const AudioClip* Clip() const { return m_clip; }
    // Frames of the clip from its start (fractional while resampling).
    double Position() const { return m_position; }

    // Adds frames of output to out, stepping step clip frames per output frame, with the
    // playback's gain going linearly from gain_from to gain_to over the block. A looping voice
    // wraps at the clip's end; a non-looping one stops there. Returns false once it has ended.
    // A null out only moves the voice on, as far and as exactly, without touching the samples.
    bool Render(float* out, int frames, double step, float gain_from, float gain_to, bool loop);

private:
    // Render without output: the same end and wrap, in one step.
    bool Skip(int frames, double step, double end, bool loop);
    static float Sample(const std::vector<float>& samples, double position, bool loop);

    const AudioClip* m_clip = nullptr;
    double m_position = 0.0;
    float m_gain = 1.0f;
};
