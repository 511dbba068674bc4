#include <gtest/gtest.h>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Tests/Support/Harness.h"

namespace {
constexpr int CLOSING_SCENE = 14;

// The closing story plays its opening music, loops the second from its event, and goes back to
// the main menu 3.5 s after its end event at 26 s.
TEST(ClosingScene, PlaysItsMusicAndReturnsToTheMainMenuAfterItsStory) {
    Harness h;
    ASSERT_TRUE(h.world().LoadSceneNow(CLOSING_SCENE)) << h.log().Dump();
    AudioSource& music = *h.Get<AudioSource>("Story");
    h.StepSeconds(10.0);
    ASSERT_NE(music.Clip(), nullptr);
    EXPECT_EQ(music.Clip()->Name(), "song_final_loop");
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(h.Find("Story/Canvas")->ActiveSelf());
    h.StepSeconds(19.0);
    EXPECT_EQ(h.world().ActiveSceneIndex(), CLOSING_SCENE);
    EXPECT_TRUE(h.Find("Story/Canvas/EndCard")->ActiveSelf());
    h.StepSeconds(1.0);
    EXPECT_EQ(h.world().ActiveSceneIndex(), 0);
}
} // namespace
