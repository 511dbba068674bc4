/*
 * Checks that the sound-effect player plays clips as overlapping one-shots on the audio source its
 * scene field names.
 */
#include <gtest/gtest.h>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Asset.h"
#include "Sound/SFX/SFXPlayer.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/PlayedSounds.h"

namespace {
TEST(SFXPlayer, TwoSoundsInARowPlayOverlappingAsOneShots) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Sfx", "id": "sfx", "components": [
        {"type": "AudioSource"}, {"type": "SFXPlayer", "m_AudioSource": "sfx"}]}]})"))
        << testing::PrintToString(h.Errors());
    AudioSource& source = *h.Get<AudioSource>("Sfx");
    PlayedSounds played(source);
    SFXPlayer& sfx = *h.Get<SFXPlayer>("Sfx");

    sfx.PlaySFX(AssetLibrary::Find<AudioClip>("checkpoint"));
    sfx.PlaySFX(AssetLibrary::Find<AudioClip>("button_click"));
    EXPECT_EQ(played.Joined(), "checkpoint* button_click*");
    // One-shots leave the source's own clip unset. Assigning each clip and restarting the source
    // would set it, and the second sound would cut off the first.
    EXPECT_EQ(source.Clip(), nullptr);
    // The click ends long before the chime: the chime still sounds on its own.
    h.Step(12);
    EXPECT_TRUE(source.IsPlaying());
}
} // namespace
