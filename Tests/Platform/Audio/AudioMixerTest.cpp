/*
 * Checks how a mixer moves the playbacks attached to it, with and without an audio device. Without
 * one, the game's Advance calls play the part of a null device: they move the playbacks on and
 * drop the sound unless a capture is set. With a device open, its own thread does the mixing and
 * Advance leaves the playbacks alone. The tests use clips of a constant value, so mixed samples
 * and positions can be worked out by hand, and SDL's driver is chosen through an environment
 * variable for the length of a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioPlayback.h"
#include "Tests/Support/AudioTestClips.h"
#include "Tests/Support/LogCapture.h"

namespace {
// Sets SDL's audio driver for one test and puts the old setting back.
class AudioDriverOverride {
public:
    explicit AudioDriverOverride(const char* driver) {
        // The old value is copied into a string, since the pointer from getenv may not survive the
        // setenv below.
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            m_previous = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverOverride() {
        if (m_previous)
            setenv("SDL_AUDIODRIVER", m_previous->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty when the variable was not set, in which case the destructor removes it instead of
    // leaving an empty value.
    std::optional<std::string> m_previous;
};

TEST(AudioMixer, NullDeviceAdvanceMovesAttachedPlaybacksOnly) {
    auto clip = ConstantClip(2.0f);
    AudioMixer mixer;
    AudioPlayback attached;
    AudioPlayback detached;
    mixer.Attach(attached);
    for (AudioPlayback* playback : {&attached, &detached}) {
        playback->SetClip(clip.get());
        playback->Play();
    }
    mixer.Advance(0.25f);
    // The position may be off by one output frame, as time moves on in whole frames.
    EXPECT_NEAR(attached.Time(), 0.25f, 1.0f / AudioMixer::OUTPUT_RATE);
    EXPECT_FLOAT_EQ(detached.Time(), 0.0f);

    mixer.Detach(attached);
    mixer.Advance(0.25f);
    EXPECT_NEAR(attached.Time(), 0.25f, 1.0f / AudioMixer::OUTPUT_RATE);
}

TEST(AudioMixer, ACapturedNullDeviceRecordsTheMixItWouldDrop) {
    auto clip = ConstantClip(0.1f, 0.25f);
    AudioMixer mixer;
    AudioPlayback a;
    AudioPlayback b;
    mixer.Attach(a);
    mixer.Attach(b);
    std::vector<float> heard;
    // The mix has one channel, so the number of frames is also the number of floats to copy.
    mixer.SetCapture(
        [&](const float* samples, int frames) { heard.insert(heard.end(), samples, samples + frames); });
    a.PlayOneShot(clip.get());
    b.PlayOneShot(clip.get());
    mixer.Advance(0.05f);
    // 0.05 s at 44100 frames a second is 2205 samples.
    ASSERT_EQ(heard.size(), static_cast<size_t>(0.05f * AudioMixer::OUTPUT_RATE));
    // Two clips of 0.25 sound together, and the mix adds them up to 0.5.
    EXPECT_FLOAT_EQ(heard.front(), 0.5f);
    EXPECT_FLOAT_EQ(heard.back(), 0.5f);

    // An empty function ends the capture, so the next Advance must leave the number of heard
    // samples as it was.
    mixer.SetCapture({});
    mixer.Advance(0.05f);
    EXPECT_EQ(heard.size(), static_cast<size_t>(0.05f * AudioMixer::OUTPUT_RATE));
}

TEST(AudioMixer, FrameSizedAdvancesAddUpWithoutDrift) {
    // 1/60 s is 735 output frames; 1/144 s is 306.25, so the fractions must carry over.
    auto clip = ConstantClip(20.0f);
    for (int fps : {60, 144}) {
        SCOPED_TRACE(fps);
        AudioMixer mixer;
        AudioPlayback playback;
        mixer.Attach(playback);
        playback.SetClip(clip.get());
        playback.Play();
        // Ten seconds take 1440 steps at 144 fps. Dropping the 0.25 frame of each step would lose
        // 360 frames, about 8 ms, while the check allows two frames.
        for (int frame = 0; frame < 10 * fps; ++frame)
            mixer.Advance(1.0f / static_cast<float>(fps));
        EXPECT_NEAR(playback.Time(), 10.0f, 2.0f / AudioMixer::OUTPUT_RATE);
    }
}

TEST(AudioMixer, AdvanceOfNothingOrLessDoesNothing) {
    auto clip = ConstantClip(1.0f);
    AudioMixer mixer;
    AudioPlayback playback;
    mixer.Attach(playback);
    playback.SetClip(clip.get());
    playback.Play();
    mixer.Advance(0.0f);
    mixer.Advance(-1.0f);
    EXPECT_FLOAT_EQ(playback.Time(), 0.0f);
}

TEST(AudioMixer, PlaybackAndMixerMayDieInEitherOrder) {
    auto clip = ConstantClip(1.0f);
    auto mixer = std::make_unique<AudioMixer>();
    {
        // The inner block ends the playback's life while it is still attached and sounding, so its
        // destructor has to take it off the mixer.
        AudioPlayback short_lived;
        mixer->Attach(short_lived);
        short_lived.PlayOneShot(clip.get());
    }
    mixer->Advance(0.1f); // would read the dead playback if it had stayed attached

    AudioPlayback outliving;
    mixer->Attach(outliving);
    mixer.reset();
    outliving.PlayOneShot(clip.get()); // and its destructor must not reach the dead mixer
    EXPECT_TRUE(outliving.IsPlaying());
}

TEST(AudioMixer, MovingAPlaybackToAnotherMixerLeavesTheFirst) {
    auto clip = ConstantClip(1.0f);
    AudioMixer first;
    AudioMixer second;
    AudioPlayback playback;
    first.Attach(playback);
    // There is no Detach in between: attaching to the second mixer must also take the playback off
    // the first, or both would move it.
    second.Attach(playback);
    playback.SetClip(clip.get());
    playback.Play();
    first.Advance(0.5f);
    EXPECT_FLOAT_EQ(playback.Time(), 0.0f);
    second.Advance(0.5f);
    EXPECT_NEAR(playback.Time(), 0.5f, 0.001f);
}

// A clip made from a renderer: the null device plays it to its end, on time, without its
// samples; the first real mix renders them, once.
TEST(AudioMixer, NullDeviceRunsAClipToItsEndWithoutRenderingItAndAMixRendersItOnce) {
    int renders = 0;
    // The clip is told its size up front, 22050 samples at 22050 a second, so its length of 1 s is
    // known without calling the renderer.
    const AudioClip clip("lazy", 22050, 22050, [&renders] {
        ++renders;
        return std::vector<float>(22050, 0.5f);
    });
    EXPECT_FLOAT_EQ(clip.Length(), 1.0f);
    AudioMixer mixer;
    AudioPlayback playback;
    mixer.Attach(playback);
    playback.SetClip(&clip);
    playback.Play();
    mixer.Advance(0.9f);
    EXPECT_TRUE(playback.IsPlaying());
    EXPECT_NEAR(playback.Time(), 0.9f, 0.001f);
    // 0.9 s and 0.2 s make 1.1 s, past the end of the 1 s clip, so playing stops.
    mixer.Advance(0.2f);
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_EQ(renders, 0);

    // Playing again after the end starts the clip over; the two mixes that follow need its
    // samples, but the count must stop at one.
    playback.Play();
    std::vector<float> out(64);
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(renders, 1);
    EXPECT_FLOAT_EQ(out[10], 0.5f);
}

// The window asks for its device after the first frame; the game goes on on the null device until
// the opening has ended, and a failure is the same one warning, given on the game's thread.
TEST(AudioMixer, ABackgroundOpeningKeepsTheNullDeviceUntilItEndsThenWarnsOnce) {
    // Declared before the mixer, so it is destroyed after it and the variable stays in place for
    // as long as the mixer might be opening a device.
    AudioDriverOverride no_driver("none");
    LogCapture log;
    AudioMixer mixer;
    auto clip = ConstantClip(1.0f);
    AudioPlayback playback;
    mixer.Attach(playback);
    playback.SetClip(clip.get());
    playback.Play();
    mixer.OpenDeviceInBackground();
    // The deadline turns an opening that never ends into a failed check instead of a test that
    // hangs.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (log.Texts(LogLevel::Warning).empty() && std::chrono::steady_clock::now() < give_up) {
        // Advance is called on each pass, both to move the clip on and because the warning has to
        // come from this thread, not from the one that opens the device.
        mixer.Advance(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Warning)[0].rfind("Audio: no audio driver", 0), 0u);
    EXPECT_FALSE(mixer.HasDevice());
    EXPECT_GT(playback.Time(), 0.0f) << "the null device moved the clip on meanwhile";
}

TEST(AudioMixer, NoAudioDeviceIsAWarningAndTheGameRunsSilent) {
    AudioDriverOverride no_driver("none");
    LogCapture log;
    AudioMixer mixer;
    EXPECT_FALSE(mixer.OpenDevice());
    EXPECT_FALSE(mixer.HasDevice());
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Warning)[0].rfind("Audio: no audio driver", 0), 0u)
        << log.Texts(LogLevel::Warning)[0];
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

    auto clip = ConstantClip(1.0f);
    AudioPlayback playback;
    mixer.Attach(playback);
    playback.PlayOneShot(clip.get());
    // 1.1 s is more than the clip's 1 s, so the one-shot has to be over.
    mixer.Advance(1.1f);
    EXPECT_FALSE(playback.IsPlaying()) << "the null device still runs the clip to its end";
}

// The device's thread mixes while this thread plays, stops and destroys playbacks: attach,
// detach and every call must hold up against it (run it under the sanitizers).
TEST(AudioMixer, DeviceThreadMixesWhileTheGameChangesPlaybacks) {
    AudioDriverOverride dummy("dummy");
    LogCapture log;
    AudioMixer mixer;
    if (!mixer.OpenDevice())
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    auto clip = ConstantClip(0.05f);
    AudioPlayback probe;
    probe.SetClip(clip.get());
    probe.SetLoop(true);
    mixer.Attach(probe);
    probe.Play();
    mixer.Advance(10.0f);
    EXPECT_LT(probe.Time(), 0.05f) << "with a device open, Advance leaves the mixing to the device";

    // Until the device has pulled a few blocks (the probe loops every 0.05 s of output).
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int rounds = 0;
    // The looping probe serves as a clock: a reading lower than the last means that the device has
    // passed the loop's end. Between the first and the eighth such fall lie at least seven whole
    // loops, 0.35 s of sound.
    for (float last = 0.0f; rounds < 8 && std::chrono::steady_clock::now() < give_up;) {
        // Each pass destroys its playback while it is attached and its last one-shot has just
        // begun, so the destructor runs against the mixing thread.
        auto playback = std::make_unique<AudioPlayback>();
        mixer.Attach(*playback);
        playback->SetClip(clip.get());
        playback->Play();
        playback->PlayOneShot(clip.get(), 0.5f);
        playback->SetPitch(1.5f);
        playback->Stop();
        playback->PlayOneShot(clip.get());
        const float now = probe.Time();
        rounds += now < last ? 1 : 0;
        last = now;
    }
    EXPECT_EQ(rounds, 8) << "the device never mixed";
    mixer.CloseDevice();
    // With the device closed nothing else moves the probe, so this reading holds still until the
    // Advance below. That step of 0.01 s is shorter than the 0.05 s loop and can't land on the
    // same position again.
    const float closed_at = probe.Time();
    mixer.Advance(0.01f);
    EXPECT_NE(probe.Time(), closed_at) << "closed: back on the null device";
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}
} // namespace
