/*
 * Feeds short JSON clip definitions through the parser and the synthesizer and judges the
 * resulting samples by length, loudness and sign changes. Render wraps the given members into a
 * one-clip document, and Rms and CrossingHertz then measure a window of the result given in
 * seconds. The tests of the length limits call the synthesizer directly, because they expect null
 * and an exact error text. The envelope tests at the end render nothing and check levels and
 * lengths worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "Platform/Audio/AdsrEnvelope.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/SynthParser.h"
#include "Platform/Audio/Synthesizer.h"

namespace {
// The members are pasted after the name inside the clip object, so they must be a comma-separated
// list without outer braces. A failure is reported here and null is returned, which lets most
// callers stop with their own ASSERT_TRUE.
std::shared_ptr<AudioClip> Render(const std::string& clip_members) {
    const SynthParseResult parsed = SynthParser::Parse(R"({"clips": [{"name": "c", )" + clip_members + "}]}");
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    if (parsed.clips.empty())
        return nullptr;
    std::string error;
    std::shared_ptr<AudioClip> clip = Synthesizer::Render(parsed.clips.front(), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

// Root mean square of the samples from seconds begin to end.
float Rms(const AudioClip& clip, float begin, float end) {
    const auto& s = clip.Samples();
    // Seconds turn straight into a sample index, which relies on one sample per frame.
    const size_t from = static_cast<size_t>(begin * clip.SampleRate());
    // A window that reaches past the end is shortened to the clip, and one that lies wholly
    // outside it gives 0.
    const size_t to = std::min(s.size(), static_cast<size_t>(end * clip.SampleRate()));
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += s[i] * s[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

// Frequency from the sign changes between seconds begin and end.
float CrossingHertz(const AudioClip& clip, float begin, float end) {
    const auto& s = clip.Samples();
    const size_t from = static_cast<size_t>(begin * clip.SampleRate());
    // Unlike in Rms the end is not clamped, so the window must lie within the clip.
    const size_t to = static_cast<size_t>(end * clip.SampleRate());
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    // A period has two sign changes. At 441 Hz a window of 0.4 s holds about 353 of them, and 353
    // / 0.8 gives 441 Hz. One change more or less moves that by 1.25 Hz, but by 5 Hz in a window
    // of 0.1 s, hence the wider tolerances there.
    return static_cast<float>(crossings) / (2.0f * (end - begin));
}

// The label becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct LengthCase {
    const char* label;
    std::string members;
    float seconds;
    int rate;
};

class SynthesizerLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SynthesizerLength, ClipLastsAsDefined) {
    std::shared_ptr<AudioClip> clip = Render(GetParam().members);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->SampleRate(), GetParam().rate);
    // One frame of slack allows for rounding when seconds are turned into frames.
    EXPECT_NEAR(static_cast<double>(clip->FrameCount()), GetParam().seconds * GetParam().rate, 1.0);
    EXPECT_NEAR(clip->Length(), GetParam().seconds, 1.0f / GetParam().rate);
}

// Ends at 0.1 + 0.2 + 0.05 = 0.35 s, since the release follows the duration.
const std::string TONE = R"({"start": 0.1, "duration": 0.2, "envelope": {"release": 0.05}})";
// Four notes of one beat each at 120 beats a minute take 2 s without the release of the last one.
const std::string SONG =
    R"("tempo": 120, "instruments": {"i": {"envelope": {"release": 0.2}}}, "tracks": [{"instrument": "i", "notes": "C4 D4 E4 F4"}])";

INSTANTIATE_TEST_SUITE_P(
    Cases, SynthesizerLength,
    ::testing::Values(
        LengthCase{"PartsEndWhenTheLastReleaseEnds", R"("parts": [)" + TONE + "]", 0.35f, 44100},
        LengthCase{"LowerRate", R"("sample_rate": 22050, "parts": [)" + TONE + "]", 0.35f, 22050},
        LengthCase{"DurationPadsWithSilence", R"("duration": 0.5, "parts": [)" + TONE + "]", 0.5f, 44100},
        LengthCase{"DurationCuts", R"("duration": 0.1, "parts": [)" + TONE + "]", 0.1f, 44100},
        // The last note starts at 1.5 s and is held 0.9 of its 0.5 s, then released.
        LengthCase{"SongKeepsItsTail", SONG, 1.5f + 0.45f + 0.2f, 44100},
        LengthCase{"WrappedSongLastsItsBeats", R"("wrap": true, )" + SONG, 2.0f, 44100}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

struct WaveCase {
    const char* wave;
    // A full-scale sine has an RMS of 0.707, a square 1, a triangle or saw 0.577. Each floor lies
    // a little below its wave's value.
    float least_rms;
};

class SynthesizerWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P(SynthesizerWave, SoundsAtTheAskedFrequency) {
    std::shared_ptr<AudioClip> clip = Render(std::string(R"("parts": [{"wave": ")") + GetParam().wave +
                                             R"(", "frequency": 441, "duration": 0.5}])");
    ASSERT_TRUE(clip);
    // The window leaves out the first and last 50 ms, where a fade in or out could lower the
    // level.
    EXPECT_GT(Rms(*clip, 0.05f, 0.45f), GetParam().least_rms);
    EXPECT_NEAR(CrossingHertz(*clip, 0.05f, 0.45f), 441.0f, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Waves, SynthesizerWave,
                         ::testing::Values(WaveCase{"sine", 0.65f}, WaveCase{"square", 0.9f},
                                           WaveCase{"triangle", 0.5f}, WaveCase{"saw", 0.5f}),
                         [](const auto& test_case) { return std::string(test_case.param.wave); });

TEST(Synthesizer, NoiseIsBroadDifferentInEachPartAndRepeatable) {
    const std::string noise = R"("parts": [{"wave": "noise", "duration": 0.5, "volume": 0.5},
                                           {"wave": "noise", "duration": 0.5, "volume": 0.5}])";
    std::shared_ptr<AudioClip> clip = Render(noise);
    ASSERT_TRUE(clip);
    // Uniform noise has an RMS of 0.577: two unrelated halves add to 0.41, two equal ones to 0.58.
    EXPECT_NEAR(Rms(*clip, 0.05f, 0.45f), 0.41f, 0.03f);
    // Where neighbouring samples are unrelated, the sign changes at about every second one, which
    // reads as a quarter of the sample rate: 11025 Hz at 44100.
    EXPECT_GT(CrossingHertz(*clip, 0.05f, 0.45f), 5000.0f);
    // Equality sample by sample means that a render may not depend on the clock or on random state
    // left by an earlier render.
    EXPECT_EQ(Render(noise)->Samples(), clip->Samples());
}

TEST(Synthesizer, NoteTransposeAndSweepSetThePitch) {
    std::shared_ptr<AudioClip> octave =
        Render(R"("parts": [{"note": "A4", "transpose": 12, "duration": 0.5}])");
    EXPECT_NEAR(CrossingHertz(*octave, 0.05f, 0.45f), 880.0f, 10.0f);

    std::shared_ptr<AudioClip> sweep = Render(R"("parts": [{"frequency": 300, "sweep": 12, "duration": 1}])");
    // The pitch is compared with that at the middle of the window. After 0.05 s of a sweep of 12
    // semitones in 1 s it has risen by 0.6 semitones, to about 310.6 Hz.
    EXPECT_NEAR(CrossingHertz(*sweep, 0.0f, 0.1f), 300.0f * std::exp2(0.05f / 12.0f * 12.0f), 15.0f);
    // The middle of this window is 0.05 s before the end, so the pitch is still 0.6 semitones
    // short of 600 Hz, at about 579.6 Hz.
    EXPECT_NEAR(CrossingHertz(*sweep, 0.9f, 1.0f), 600.0f * std::exp2(-0.05f), 15.0f);

    std::shared_ptr<AudioClip> held =
        Render(R"("parts": [{"frequency": 300, "sweep": -12, "sweep_time": 0.2, "duration": 1}])");
    EXPECT_NEAR(CrossingHertz(*held, 0.5f, 1.0f), 150.0f, 5.0f) << "the sweep ends and its pitch stays";
}

struct FilterCase {
    const char* filter;
    float tone;
    bool passes;
};
// Lets GoogleTest print a failing case in words. It has to stay in the namespace of FilterCase to
// be found.
std::ostream& operator<<(std::ostream& out, const FilterCase& c) {
    return out << c.filter << " on " << c.tone << " Hz";
}

class SynthesizerFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(SynthesizerFilter, KeepsItsBandAndCutsTheRest) {
    std::shared_ptr<AudioClip> clip = Render(R"("parts": [{"frequency": )" + std::to_string(GetParam().tone) +
                                             R"(, "duration": 0.5, "filter": )" + GetParam().filter + "}]");
    ASSERT_TRUE(clip);
    // Starting at 0.1 s gives the filter time to settle. A full sine reads 0.707, so above 0.6 the
    // tone is nearly untouched and below 0.1 it has lost about 17 dB.
    const float rms = Rms(*clip, 0.1f, 0.45f);
    if (GetParam().passes)
        EXPECT_GT(rms, 0.6f);
    else
        EXPECT_LT(rms, 0.1f);
}

// The tones to be cut lie far from the cutoff, by a factor of 25 or, for the bandpass, 8, so the
// limits don't depend on the exact slope.
INSTANTIATE_TEST_SUITE_P(
    Cases, SynthesizerFilter,
    ::testing::Values(FilterCase{R"({"type": "lowpass", "cutoff": 2000})", 200.0f, true},
                      FilterCase{R"({"type": "lowpass", "cutoff": 200})", 5000.0f, false},
                      FilterCase{R"({"type": "highpass", "cutoff": 200})", 5000.0f, true},
                      FilterCase{R"({"type": "highpass", "cutoff": 5000})", 200.0f, false},
                      FilterCase{R"({"type": "bandpass", "cutoff": 1000, "resonance": 4})", 1000.0f, true},
                      FilterCase{R"({"type": "bandpass", "cutoff": 1000, "resonance": 4})", 8000.0f, false}));

// The cutoff starts far below the 3000 Hz tone and ends far above it, so the tone must be nearly
// silent at first and nearly whole at the end. No type is given, and the expected result is that
// of a low-pass.
TEST(Synthesizer, FilterCutoffGlidesOverTheSound) {
    std::shared_ptr<AudioClip> clip = Render(
        R"("parts": [{"frequency": 3000, "duration": 1, "filter": {"cutoff": 100, "cutoff_end": 12000}}])");
    ASSERT_TRUE(clip);
    EXPECT_LT(Rms(*clip, 0.0f, 0.1f), 0.1f);
    EXPECT_GT(Rms(*clip, 0.9f, 1.0f), 0.6f);
}

TEST(Synthesizer, PeakNormalisesAndVolumeScales) {
    const std::string part = R"("parts": [{"wave": "square", "frequency": 200, "duration": 0.2}])";
    std::shared_ptr<AudioClip> peak = Render(R"("peak": 0.6, )" + part);
    std::shared_ptr<AudioClip> half = Render(R"("volume": 0.5, )" + part);
    std::shared_ptr<AudioClip> full = Render(part);
    float highest = 0.0f;
    for (float s : peak->Samples())
        highest = std::max(highest, std::fabs(s));
    EXPECT_FLOAT_EQ(highest, 0.6f);
    // A step of 97 frames visits different points of the 220.5-frame period without comparing each
    // sample. ASSERT stops at the first mismatch instead of reporting them all.
    for (size_t i = 0; i < full->FrameCount(); i += 97)
        ASSERT_FLOAT_EQ(half->Samples()[i], full->Samples()[i] * 0.5f) << i;
}

TEST(Synthesizer, WrapCarriesTheTailToTheStartAndACutFadesOut) {
    // A note held over the end of a two-beat loop.
    const std::string song = R"("tempo": 120, "instruments": {"i": {"envelope": {"release": 0.5}}},
        "tracks": [{"instrument": "i", "notes": "r C4"}])";
    // C4 starts at 0.5 s and is held for 0.45 s, so its release runs from 0.95 s to 1.45 s. In a
    // loop of 1 s the part after the end lands on 0 to 0.45 s.
    std::shared_ptr<AudioClip> wrapped = Render(R"("wrap": true, )" + song);
    std::shared_ptr<AudioClip> cut = Render(R"("duration": 1, )" + song);
    ASSERT_TRUE(wrapped && cut);
    EXPECT_GT(Rms(*wrapped, 0.0f, 0.1f), 0.1f) << "the release sounds at the start of the loop";
    // Without wrap the opening rest stays exactly silent.
    EXPECT_EQ(Rms(*cut, 0.0f, 0.45f), 0.0f);
    // The cut falls into the release, so the last sample must be faded to near zero, while the
    // next check shows the sound still loud until 10 ms before the end.
    EXPECT_NEAR(cut->Samples().back(), 0.0f, 1e-3f);
    EXPECT_GT(Rms(*cut, 0.9f, 0.99f), 0.3f);
}

// Four equal voices in phase add up to four times the amplitude, where unrelated phases would give
// only about twice. The volume of 0.2 keeps the sum at 0.8, below full scale.
TEST(Synthesizer, ChordNotesAndLayersAllSound) {
    std::shared_ptr<AudioClip> one =
        Render(R"("instruments": {"i": {"volume": 0.2}}, "tracks": [{"instrument": "i", "notes": "C4"}])");
    std::shared_ptr<AudioClip> chord = Render(R"("instruments": {"i": [{"volume": 0.2}, {"volume": 0.2}]},
        "tracks": [{"instrument": "i", "notes": "C4+C4"}])");
    EXPECT_NEAR(Rms(*chord, 0.1f, 0.4f), 4.0f * Rms(*one, 0.1f, 0.4f), 1e-3f)
        << "2 notes x 2 layers in phase";
}

TEST(Synthesizer, RefusesToRenderTooMuchSound) {
    const SynthParseResult parsed =
        SynthParser::Parse(R"({"clips": [{"name": "long", "parts": [{"start": 100, "duration": 100}]}]})");
    // Parsing accepts the clip; the limit belongs to the renderer. The silence before the start
    // counts too: 100 + 100 = 200 s.
    ASSERT_EQ(parsed.clips.size(), 1u);
    std::string error;
    EXPECT_EQ(Synthesizer::Render(parsed.clips[0], error), nullptr);
    EXPECT_EQ(error, "renders 200 s of sound; at most 180 s are allowed");
}

TEST(Synthesizer, RefusesToRenderTooManyVoices) {
    std::string parts;
    // All 40 parts sound together, so the clip lasts only 100 s and passes the length limit. Their
    // summed 40 x 100 = 4000 s is what gets refused.
    for (int i = 0; i < 40; ++i)
        parts += std::string(i ? ", " : "") + R"({"duration": 100})";
    const SynthParseResult parsed =
        SynthParser::Parse(R"({"clips": [{"name": "crowd", "parts": [)" + parts + "]}]}");
    ASSERT_EQ(parsed.clips.size(), 1u);
    std::string error;
    EXPECT_EQ(Synthesizer::Render(parsed.clips[0], error), nullptr);
    EXPECT_EQ(error, "plays 4000 s of voices; at most 3600 s are allowed");
}

struct EnvelopeCase {
    float held;
    float seconds;
    float level;
};

class AdsrEnvelopeLevel : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(AdsrEnvelopeLevel, FollowsAttackDecaySustainRelease) {
    // The values are attack, decay, sustain level and release, followed by the time the note is
    // held.
    const AdsrEnvelope envelope({0.1f, 0.2f, 0.5f, 0.4f}, GetParam().held);
    EXPECT_NEAR(envelope.Level(GetParam().seconds), GetParam().level, 1e-5f);
}

// The attack is linear, while decay and release follow the square of the time left. At 0.2 s half
// the decay is left: 0.5 + 0.5 x 0.25 = 0.625. At 1.2 s half the release is left: 0.5 x 0.25 =
// 0.125.
INSTANTIATE_TEST_SUITE_P(Times, AdsrEnvelopeLevel,
                         ::testing::Values(EnvelopeCase{1.0f, 0.0f, 0.0f}, EnvelopeCase{1.0f, 0.05f, 0.5f},
                                           EnvelopeCase{1.0f, 0.1f, 1.0f}, EnvelopeCase{1.0f, 0.2f, 0.625f},
                                           EnvelopeCase{1.0f, 0.3f, 0.5f}, EnvelopeCase{1.0f, 0.9f, 0.5f},
                                           EnvelopeCase{1.0f, 1.2f, 0.125f}, EnvelopeCase{1.0f, 1.4f, 0.0f},
                                           // Let go during the attack: released from where it got to.
                                           EnvelopeCase{0.05f, 0.05f, 0.5f},
                                           EnvelopeCase{0.05f, 0.25f, 0.125f},
                                           EnvelopeCase{0.05f, 0.45f, 0.0f}));

TEST(AdsrEnvelope, WithoutSustainFallsSilentAtTheEndOfItsDecay) {
    // Attack and decay end at 0.1 + 0.2 = 0.3 s with nothing left to hold, however long the key
    // stays down. Released at 0.2 s the sound still has a level to let go of, so it lasts 0.2 +
    // 0.4 = 0.6 s.
    EXPECT_FLOAT_EQ(AdsrEnvelope({0.1f, 0.2f, 0.0f, 0.4f}, 1.0f).AudibleLength(), 0.3f);
    EXPECT_FLOAT_EQ(AdsrEnvelope({0.1f, 0.2f, 0.0f, 0.4f}, 0.2f).AudibleLength(), 0.6f)
        << "released mid-decay";
    EXPECT_FLOAT_EQ(AdsrEnvelope({0.1f, 0.2f, 0.3f, 0.4f}, 1.0f).AudibleLength(), 1.4f);
}
} // namespace
