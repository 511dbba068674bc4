/*
 * Drives an AudioPlayback through an AudioMixer and checks what is heard, how long it lasts and
 * what is reported. Frames and Seconds move time on through Advance, while NextLevel mixes one
 * block and returns its last sample, so a test starts clips, lets time pass and reads the level.
 * The clips mostly hold one constant level, so the sum tells which of them sound: two clips of
 * 0.25 give 0.5. Mixing moves a clip's time as well, which counts wherever a test calls NextLevel
 * before it checks Time.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioPlayback.h"
#include "Tests/Support/AudioTestClips.h"
#include "Tests/Support/LogCapture.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;

class AudioPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override { mixer.Attach(playback); }

    // Frames of the null device, as the frame loop would drive it.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            mixer.Advance(FRAME);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: a quotient of 35.9999 for 0.6 s
    // still gives 36 frames, not 35.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
    // The level of the next output block (the blocks are flat for constant clips).
    float NextLevel() {
        std::vector<float> out(AudioMixer::BLOCK_FRAMES);
        mixer.Mix(out.data(), static_cast<int>(out.size()));
        // The last sample is read because a volume change glides across the block, and the first
        // sample would still have the old level.
        return out.back();
    }

    // Members are destroyed in reverse order, so playback goes before the mixer that SetUp
    // attached it to.
    AudioMixer mixer;
    AudioPlayback playback;
};

TEST_F(AudioPlaybackTest, OneShotsOverlapAndEachEndsAtItsOwnLength) {
    auto short_clip = ConstantClip(0.5f);
    auto long_clip = ConstantClip(1.0f);
    playback.PlayOneShot(short_clip.get());
    playback.PlayOneShot(long_clip.get());
    EXPECT_FLOAT_EQ(NextLevel(), 0.5f) << "both sound at once";

    Seconds(0.6f);
    EXPECT_TRUE(playback.IsPlaying());
    EXPECT_FLOAT_EQ(NextLevel(), 0.25f) << "only the long one is left";

    // This makes 1.1 s of frames in all, past the 1.0 s of the longer clip.
    Seconds(0.5f);
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_FLOAT_EQ(NextLevel(), 0.0f);
}

TEST_F(AudioPlaybackTest, OneShotPlaysOverTheCurrentClipWithoutReplacingIt) {
    auto music = ConstantClip(2.0f, 0.25f);
    auto effect = ConstantClip(0.5f, 0.125f);
    playback.SetClip(music.get());
    playback.Play();
    Seconds(0.5f);
    playback.PlayOneShot(effect.get());
    // 0.25 from the music plus 0.125 from the effect. The unequal levels show below which of the
    // two is left.
    EXPECT_FLOAT_EQ(NextLevel(), 0.375f);
    EXPECT_EQ(playback.Clip(), music.get());

    Seconds(0.6f);
    EXPECT_FLOAT_EQ(NextLevel(), 0.25f);
    // 0.5 s and 0.6 s of frames, plus the two blocks that NextLevel has mixed by now.
    EXPECT_NEAR(playback.Time(), 1.1f + 512.0f / AudioMixer::OUTPUT_RATE * 2, 0.02f);
}

TEST_F(AudioPlaybackTest, StopEndsTheCurrentClipAndEveryOneShot) {
    auto clip = ConstantClip(5.0f);
    playback.SetClip(clip.get());
    // A looping clip does not end by itself, and the 5 s one-shots are only three frames in, so
    // the silence below can come only from Stop.
    playback.SetLoop(true);
    playback.Play();
    playback.PlayOneShot(clip.get());
    playback.PlayOneShot(clip.get());
    Frames(3);

    playback.Stop();
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_FLOAT_EQ(playback.Time(), 0.0f);
    EXPECT_FLOAT_EQ(NextLevel(), 0.0f);
}

struct PitchCase {
    float pitch;
    bool one_shot;
};
// GoogleTest prints a failing parameter through this operator; without it the report would show
// the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PitchCase& c) {
    return out << "pitch " << c.pitch << (c.one_shot ? " one-shot" : " current clip");
}

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class AudioPlaybackPitchTest : public AudioPlaybackTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioPlaybackPitchTest, PitchDividesTheTimeAClipSounds) {
    auto clip = ConstantClip(1.2f);
    playback.SetPitch(GetParam().pitch);
    if (GetParam().one_shot) {
        playback.PlayOneShot(clip.get());
    } else {
        playback.SetClip(clip.get());
        playback.Play();
    }
    // Pitch 0.5 stretches the 1.2 s to 2.4 s and pitch 3 shortens them to 0.4 s. The two checks
    // fall 0.05 s before and after that moment.
    const float sounds_for = 1.2f / GetParam().pitch;
    Seconds(sounds_for - 0.05f);
    EXPECT_TRUE(playback.IsPlaying()) << "ended early";
    Seconds(0.1f);
    EXPECT_FALSE(playback.IsPlaying()) << "ended late";
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioPlaybackPitchTest,
                         ::testing::Values(PitchCase{0.5f, false}, PitchCase{1.0f, false},
                                           PitchCase{2.0f, false}, PitchCase{3.0f, false},
                                           PitchCase{0.8f, true}, PitchCase{2.0f, true}));

TEST_F(AudioPlaybackTest, PitchChangedMidwayAppliesToWhatIsSounding) {
    auto clip = ConstantClip(1.0f);
    playback.SetClip(clip.get());
    playback.Play();
    playback.PlayOneShot(clip.get());
    Seconds(0.5f);
    playback.SetPitch(2.0f);
    EXPECT_NEAR(playback.Time(), 0.5f, 0.01f);
    // 0.2 s at pitch 2 covers 0.4 s of the clip, so its time goes from 0.5 to 0.9. The next 0.1 s
    // would take it to 1.1, past the end.
    Seconds(0.2f);
    EXPECT_NEAR(playback.Time(), 0.9f, 0.01f) << "the clip's own time runs twice as fast";
    Seconds(0.1f);
    EXPECT_FALSE(playback.IsPlaying()) << "the rest took 0.25 s, the one-shot's too";
}

TEST_F(AudioPlaybackTest, LoopingClipKeepsPlayingUntilLoopIsSwitchedOff) {
    auto clip = ConstantClip(1.0f);
    playback.SetClip(clip.get());
    playback.SetLoop(true);
    playback.Play();
    Seconds(10.3f);
    EXPECT_TRUE(playback.IsPlaying());
    EXPECT_NEAR(playback.Time(), 0.3f, 0.01f) << "time wraps at the clip's end";
    EXPECT_FLOAT_EQ(NextLevel(), 0.25f);

    playback.SetLoop(false);
    // The clip is about 0.3 s into its round, so 0.6 s brings it to 0.9 and the 0.2 s after that
    // carry it over the end at 1.0.
    Seconds(0.6f);
    EXPECT_TRUE(playback.IsPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(playback.IsPlaying()) << "ends at the end of the round it is in";
}

TEST_F(AudioPlaybackTest, NonLoopingClipEndsAndPlayRestartsIt) {
    auto clip = ConstantClip(1.0f);
    playback.SetClip(clip.get());
    playback.Play();
    Seconds(0.7f);
    // Play on a clip that still sounds starts it again from 0; the call is not ignored.
    playback.Play();
    EXPECT_FLOAT_EQ(playback.Time(), 0.0f);
    Seconds(0.7f);
    EXPECT_TRUE(playback.IsPlaying()) << "restarted, so 1.4 s after the first start it still sounds";
    Seconds(0.4f);
    EXPECT_FALSE(playback.IsPlaying());
}

struct VolumeCase {
    float volume;
    float scale;
    float level;
};
std::ostream& operator<<(std::ostream& out, const VolumeCase& c) {
    return out << "volume " << c.volume << " scale " << c.scale;
}

class AudioPlaybackVolumeTest : public AudioPlaybackTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioPlaybackVolumeTest, VolumeAndOneShotScaleMultiplyTheMix) {
    auto clip = ConstantClip(1.0f, 0.5f);
    playback.SetVolume(GetParam().volume);
    playback.PlayOneShot(clip.get(), GetParam().scale);
    EXPECT_FLOAT_EQ(NextLevel(), GetParam().level);
}

// The level is the clip's 0.5 times volume times scale. Volume 2 counts as 1, and a negative
// volume or scale as 0, but a scale above 1 counts in full: 0.5 * 0.5 * 2 = 0.5.
INSTANTIATE_TEST_SUITE_P(Volumes, AudioPlaybackVolumeTest,
                         ::testing::Values(VolumeCase{1.0f, 1.0f, 0.5f}, VolumeCase{0.5f, 1.0f, 0.25f},
                                           VolumeCase{0.0f, 1.0f, 0.0f}, VolumeCase{1.0f, 0.5f, 0.25f},
                                           VolumeCase{0.5f, 2.0f, 0.5f}, VolumeCase{2.0f, 1.0f, 0.5f},
                                           VolumeCase{-1.0f, 1.0f, 0.0f}, VolumeCase{1.0f, -1.0f, 0.0f}));

TEST_F(AudioPlaybackTest, VolumeIsKeptInZeroToOne) {
    playback.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(playback.Volume(), 1.0f);
    playback.SetVolume(-0.5f);
    EXPECT_FLOAT_EQ(playback.Volume(), 0.0f);
}

TEST_F(AudioPlaybackTest, VolumeChangeGlidesOverOneBlockThenHolds) {
    auto clip = ConstantClip(2.0f, 0.5f);
    playback.SetClip(clip.get());
    playback.Play();
    EXPECT_FLOAT_EQ(NextLevel(), 0.5f);

    playback.SetVolume(0.0f);
    std::vector<float> out(AudioMixer::BLOCK_FRAMES);
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    EXPECT_FLOAT_EQ(out.front(), 0.5f) << "starts where the last block ended: no click";
    // The last sample of the glide may stop just short of the target, hence the loose bound. The
    // next block must be exactly silent.
    EXPECT_LT(out.back(), 0.01f);
    EXPECT_FLOAT_EQ(NextLevel(), 0.0f);
    EXPECT_TRUE(playback.IsPlaying()) << "silent, not stopped";
}

TEST_F(AudioPlaybackTest, MixIsClampedToFullScale) {
    auto loud = ConstantClip(1.0f, 0.8f);
    playback.PlayOneShot(loud.get());
    playback.PlayOneShot(loud.get());
    // 0.8 + 0.8 would be 1.6.
    EXPECT_FLOAT_EQ(NextLevel(), 1.0f);
}

TEST_F(AudioPlaybackTest, AnotherClipEndsTheCurrentOneButNotTheOneShots) {
    auto first = ConstantClip(2.0f, 0.25f);
    auto second = ConstantClip(2.0f, 0.125f);
    playback.SetClip(first.get());
    playback.Play();
    playback.PlayOneShot(second.get());
    playback.SetClip(first.get());
    EXPECT_FLOAT_EQ(NextLevel(), 0.375f) << "the same clip again changes nothing";

    playback.SetClip(second.get());
    // A new clip ends the first one but does not start by itself. What is left is the one-shot at
    // 0.125, which alone keeps IsPlaying true.
    EXPECT_FLOAT_EQ(NextLevel(), 0.125f);
    EXPECT_TRUE(playback.IsPlaying());
    playback.Play();
    EXPECT_FLOAT_EQ(NextLevel(), 0.25f);
}

TEST_F(AudioPlaybackTest, OneShotsBeyondTheLimitReplaceTheOldest) {
    auto oldest = ConstantClip(0.2f, 0.5f);
    auto later = ConstantClip(1.0f, 0.01f);
    playback.PlayOneShot(oldest.get());
    // Together with the oldest this is one sound over the limit. If the newest were refused
    // instead, the oldest's 0.5 would still be in the sum.
    for (size_t i = 0; i < AudioPlayback::MAX_ONE_SHOTS; ++i)
        playback.PlayOneShot(later.get());
    EXPECT_NEAR(NextLevel(), 0.01f * AudioPlayback::MAX_ONE_SHOTS, 1e-5f);
}

TEST_F(AudioPlaybackTest, NothingToPlayIsIgnored) {
    LogCapture log;
    playback.Play();
    EXPECT_FALSE(playback.IsPlaying()) << "no current clip";
    playback.PlayOneShot(nullptr);
    EXPECT_FALSE(playback.IsPlaying());
    // The whole list is compared, so Play without a clip must not add a warning of its own.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Audio: PlayOneShot was called with no clip"});
}

TEST_F(AudioPlaybackTest, PlayedReportsEachSoundWithItsVolumeAndPitch) {
    LogCapture log;
    auto clip = ConstantClip(1.0f);
    std::vector<AudioPlayRecord> records;
    Subscription listening = playback.played.Add([&](const AudioPlayRecord& r) { records.push_back(r); });
    playback.SetVolume(0.5f);
    playback.SetPitch(1.3f);
    playback.PlayOneShot(clip.get(), 0.5f);
    playback.SetClip(clip.get());
    playback.Play();
    playback.PlayOneShot(nullptr);

    // The null one-shot leaves no record. No frame was advanced or mixed, so the records come from
    // the calls themselves.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].clip, clip.get());
    EXPECT_TRUE(records[0].one_shot);
    // Playback volume 0.5 times the one-shot's scale 0.5. The current clip has no scale, so its
    // record below has the plain 0.5.
    EXPECT_FLOAT_EQ(records[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(records[0].pitch, 1.3f);
    EXPECT_FALSE(records[1].one_shot);
    EXPECT_FLOAT_EQ(records[1].volume, 0.5f);
}

TEST_F(AudioPlaybackTest, ClipIsResampledToTheOutputRate) {
    // A ramp at 1000 frames per second, read at the mixer's rate: values in between are interpolated.
    std::vector<float> ramp(1000);
    // Each value equals its time in seconds, so output frame n has to read n / OUTPUT_RATE. Taking
    // the nearest input frame instead could be off by 0.0005, far more than the tolerance.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 1000.0f;
    AudioClip clip("ramp", ramp, 1000);
    playback.PlayOneShot(&clip);
    std::vector<float> out(AudioMixer::BLOCK_FRAMES);
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    const float step = 1.0f / AudioMixer::OUTPUT_RATE;
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);
    EXPECT_NEAR(out[100], 100 * step, 1e-5f);
    EXPECT_NEAR(out[441], 441 * step, 1e-5f);
}
} // namespace
