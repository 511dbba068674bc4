/*
 * Checks the screen fade: each transition moves the animator to its own state and plays the fade
 * sound as a one-shot, and the cover is fully on or off within the waits used around it. Most
 * scenes are generated as text; the last test loads a fixture file instead. The SceneFade fixture
 * looks up the fade's components after loading and records its sounds. Tests then call a
 * transition, step frames and read the animator, the sounds or the image's alpha.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Asset.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Render/Image.h"
#include "Scripts/UI/SceneTransitions.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/PlayedSounds.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

// Uncovers the screen from its creation hook, before the fade's own hooks have run, as the level
// manager does in a level without the jump-on.
class EarlyFadeIn : public Component {
    DECLARE_COMPONENT(EarlyFadeIn);

public:
    void OnCreate() override { m_fade->FadeIn(); }

private:
    Ref<SceneTransitions> m_fade;
};
REGISTER_COMPONENT(EarlyFadeIn) {
    // Registered under the name that the scene text uses, so that the reference is filled from the
    // scene.
    r.Field("m_fade", &EarlyFadeIn::m_fade);
}

// The optional early object is placed ahead of the canvas, so that its creation hook comes before
// the fade's. It brings its own trailing comma, which keeps the text valid with or without it.
// Without a clip the field is left out altogether.
std::string FadeScene(bool with_clip, bool early_fade_in = false) {
    const std::string clip = with_clip ? R"(, "m_audio_clip": "fade_whoosh")" : "";
    const std::string early =
        early_fade_in ? R"({"name": "Level", "components": [{"type": "EarlyFadeIn", "m_fade": "fade"}]},)"
                      : "";
    return R"({"objects": [)" + early + R"(
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Fade", "id": "fade", "components": [
            {"type": "Image", "m_stretch": true, "m_color": "#000000"},
            {"type": "Animator", "m_controller": "ScreenFade"},
            {"type": "AudioSource"},
            {"type": "SceneTransitions", "m_animator": "fade", "m_audio_source": "fade")" +
           clip + R"(}]}]}]})";
}

class SceneFade : public ::testing::Test {
protected:
    void Load(const std::string& text) {
        ASSERT_TRUE(h.LoadText(text)) << testing::PrintToString(h.Errors());
        fade = h.Get<SceneTransitions>("Canvas/Fade");
        animator = h.Get<Animator>("Canvas/Fade");
        image = h.Get<Image>("Canvas/Fade");
        source = h.Get<AudioSource>("Canvas/Fade");
        played = std::make_unique<PlayedSounds>(*source);
    }
    // 1 is a fully covered screen, 0 a clear one.
    float Alpha() const { return image->GetColor().a; }

    Harness h;
    SceneTransitions* fade = nullptr;
    Animator* animator = nullptr;
    Image* image = nullptr;
    AudioSource* source = nullptr;
    std::unique_ptr<PlayedSounds> played;
};

struct Operation {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*call)(SceneTransitions&);
    const char* state; // where the fade's controller goes on the operation's trigger
};

const Operation OPERATIONS[] = {
    {"FadeIn", [](SceneTransitions& t) { t.FadeIn(); }, "Uncovering"},
    {"FadeOut", [](SceneTransitions& t) { t.FadeOut(); }, "Covering"},
    {"EndLevel", [](SceneTransitions& t) { t.EndLevel(); }, "EndCovering"},
};

// Pairs each of the three operations with and without a clip, six cases in all.
class EachTransition : public SceneFade, public ::testing::WithParamInterface<std::tuple<Operation, bool>> {};

TEST_P(EachTransition, SetsItsTriggerAndPlaysTheSoundOnceAsAOneShotUnlessTheClipIsEmpty) {
    const auto [operation, with_clip] = GetParam();
    Load(FadeScene(with_clip));
    operation.call(*fade);
    // The trigger takes effect when the animator updates, so one frame must pass before the state
    // is read.
    h.Step(1, DT);
    EXPECT_EQ(animator->CurrentState(), operation.state);
    EXPECT_EQ(played->Joined(), with_clip ? "fade_whoosh*" : "");
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 0) << h.log().Dump();
}

INSTANTIATE_TEST_SUITE_P(Operations, EachTransition,
                         ::testing::Combine(::testing::ValuesIn(OPERATIONS), ::testing::Bool()),
                         [](const auto& p) {
                             // Gives names such as FadeInWithClip and FadeInWithoutClip, unique
                             // across the pairs.
                             return std::string(std::get<0>(p.param).name) +
                                    (std::get<1>(p.param) ? "WithClip" : "WithoutClip");
                         });

TEST_F(SceneFade, TwoTransitionsInOneFramePlayTwoOverlappingSounds) {
    Load(FadeScene(true));
    fade->FadeOut();
    fade->FadeIn();
    // An ASSERT, because the next line indexes the second entry and must not run if there are
    // fewer than two.
    ASSERT_EQ(played->Joined(), "fade_whoosh* fade_whoosh*");
    EXPECT_EQ(played->Entries()[0].time, played->Entries()[1].time);
    h.Step(6, DT);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SceneFade, TheSoundLeavesTheClipThatTheSourcePlays) {
    Load(FadeScene(true));
    source->SetClip(AssetLibrary::Find<AudioClip>("song_menu"));
    source->Play();
    // 30 frames are half a second, so the song stands at 0.5 s when the fade sounds and at 1.0 s
    // after the next 30. A restart by the fade would leave it near 0.5, outside the tolerance.
    h.Step(30, DT);
    fade->FadeIn();
    h.Step(30, DT);
    EXPECT_EQ(source->Clip()->Name(), "song_menu");
    EXPECT_NEAR(source->Time(), 1.0f, 0.05f) << "the song went on from where it was";
    // The star marks a one-shot; the song, started with Play, has none.
    EXPECT_EQ(played->Joined(), "song_menu fade_whoosh*");
}

// The request comes before the fade's own hooks have run and must not be lost: a dropped trigger
// would leave the black image covering the screen.
TEST_F(SceneFade, AFadeInFromAnEarlierCreationHookUncoversTheScreen) {
    Load(FadeScene(true, true));
    h.StepSeconds(1.0, DT);
    EXPECT_EQ(Alpha(), 0.0f);
}

// The level manager's fixed waits, played on the fade of a level's content.
TEST_F(SceneFade, TheFadeClipsFitTheLevelManagersWaits) {
    // Bypasses Load, so only image and fade are set here; animator, source and played stay null in
    // this test.
    ASSERT_TRUE(h.LoadFixture("transitions/level_transitions.json")) << testing::PrintToString(h.Errors());
    image = h.Get<Image>("Canvas/Fade");
    fade = h.Get<SceneTransitions>("Canvas/Fade");
    h.Step(1, DT);
    EXPECT_EQ(Alpha(), 1.0f) << "a level starts covered";

    fade->FadeIn();
    h.StepSeconds(1.0, DT);
    EXPECT_EQ(Alpha(), 0.0f) << "uncovered when the jump-on figure starts";

    fade->FadeOut();
    h.StepSeconds(0.7, DT);
    EXPECT_EQ(Alpha(), 1.0f) << "covered when the reset moves the ball";
    // The cover is already complete after the first 0.7 s, so this second wait passes on a black
    // screen before the fade-in starts.
    h.StepSeconds(0.7, DT);
    fade->FadeIn();
    h.StepSeconds(1.0, DT);
    EXPECT_EQ(Alpha(), 0.0f);

    fade->EndLevel();
    // The end-of-level cover is slower than FadeOut: partly there after one second and complete by
    // two. The strict bounds would fail if EndLevel ran the quick cover, which is finished after
    // 0.7 s.
    h.StepSeconds(1.0, DT);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    h.StepSeconds(1.0, DT);
    EXPECT_EQ(Alpha(), 1.0f) << "covered when the next scene loads";
}
} // namespace
