#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioPlayback.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Asset.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collision2D.h"
#include "Scripts/MusicManager.h"
#include "Scripts/Player/Legs.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/TextFile.h"

namespace {
const std::string REPLAY = std::string(UNIPEDE_SOURCE_DIR) + "/Content/replays/level01.txt";
// The replay reaches the statue well before this and loads the next scene after it, which would
// take the ball and its watch away.
constexpr int FRAMES = 3890;
// Vertical speed above which the player's landings are hard (the ball's BallParticles).
constexpr float HARD_LANDING_SPEED = 4.3f;

// Where, in the captured output, each sound should begin.
struct Onset {
    size_t sample;
    float pitch;
};

// Notes the ball's hard landings on ground as the contacts report them, with the output's length.
class LandingWatch : public Component {
    DECLARE_COMPONENT(LandingWatch);

public:
    const std::vector<float>* captured = nullptr;
    std::vector<Onset> hard_landings;

    void OnCollisionEnter(const Collision2D& collision) override {
        if (collision.game_object->Layer() == Layers::GROUND &&
            std::fabs(collision.velocity.y) > HARD_LANDING_SPEED)
            hard_landings.push_back({captured->size(), 1.0f});
    }
};
REGISTER_COMPONENT(LandingWatch) {}

// The clip as one source at pitch plays it alone, at full volume.
std::vector<float> Rendered(const AudioClip& clip, float pitch) {
    AudioPlayback playback;
    playback.SetPitch(pitch);
    playback.PlayOneShot(&clip);
    std::vector<float> out(static_cast<size_t>(clip.Length() / pitch * AudioMixer::OUTPUT_RATE) + 1, 0.0f);
    playback.Render(out.data(), static_cast<int>(out.size()), AudioMixer::OUTPUT_RATE);
    return out;
}

// The best normalised correlation of the clip with the output starting near onset (within two
// frames either way): 1 where it sounds alone, near 0 where it does not sound at all.
float Heard(const std::vector<float>& output, Onset onset, const AudioClip& clip) {
    const std::vector<float> reference = Rendered(clip, onset.pitch);
    double reference_energy = 0.0;
    for (float r : reference)
        reference_energy += r * r;
    const long slack = 2 * AudioMixer::OUTPUT_RATE / 60;
    float best = 0.0f;
    for (long lag = -slack; lag <= slack; ++lag) {
        const long start = static_cast<long>(onset.sample) + lag;
        if (start < 0 || start + static_cast<long>(reference.size()) > static_cast<long>(output.size()))
            continue;
        double dot = 0.0, energy = 0.0;
        for (size_t i = 0; i < reference.size(); ++i) {
            const float s = output[static_cast<size_t>(start) + i];
            dot += s * reference[i];
            energy += s * s;
        }
        if (energy > 0.0)
            best = std::max(best, static_cast<float>(dot / std::sqrt(energy * reference_energy)));
    }
    return best;
}

const AudioClip& Clip(const char* name) {
    return *AssetLibrary::Find<AudioClip>(name);
}

float Peak(const AudioClip* clip) {
    float peak = 0.0f;
    for (float s : clip->Samples())
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// The loudest a component's clips can sound on its audio source: each of its clip fields plays on
// its one source field. 0 for components without both.
float LoudestOnItsSource(Component& component) {
    const AudioSource* source = nullptr;
    float loudest = 0.0f;
    for (const FieldInfo& field : ComponentRegistry::Find(component)->fields) {
        if (field.kind == FieldKind::Component && !field.state)
            if (auto* s = dynamic_cast<AudioSource*>(field.ref_ops->read(field.address(component))))
                source = s;
        if (field.kind == FieldKind::Asset && field.asset_type == AudioClip::ASSET_TYPE)
            if (auto* clip = *static_cast<const AudioClip**>(field.address(component)))
                loudest = std::max(loudest, Peak(clip));
    }
    return source ? loudest * source->Volume() : 0.0f;
}

// Over the loudest moment of a level's song, every sound of the player stays under the limit.
TEST(PlayerSound, EveryLevelsMusicLeavesRoomForThePlayersSounds) {
    Harness list;
    for (size_t i = 1; i + 1 < list.world().SceneList().size(); ++i) {
        SCOPED_TRACE(list.world().SceneList()[i].name);
        Harness h;
        ASSERT_TRUE(h.world().LoadSceneNow(static_cast<int>(i))) << h.log().Dump();
        GameObject* player = h.Find("Player");
        auto* music = Scene::FindFirstObjectByType<MusicManager>();
        if (!player || !music)
            continue;
        Component& manager = *music;
        float song = 0.0f;
        for (const char* name : {"m_music", "m_music_2"}) {
            const FieldInfo* field = ComponentRegistry::Find(manager)->FindField(name);
            if (auto* clip = *static_cast<const AudioClip**>(field->address(manager)))
                song = std::max(song, Peak(clip));
        }
        song *= music->GetComponent<AudioSource>()->Volume();
        std::vector<Component*> components;
        player->GetComponentsInChildren(components, true);
        for (Component* component : components)
            EXPECT_LT(song + LoudestOnItsSource(*component), 0.98f) << component->TypeName();
    }
}

// The replay played headless into a recording audio device, the music on as a player hears it.
class Level01Sound : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.world().LoadSceneNow(1)) << h.log().Dump();
        ASSERT_TRUE(h.SetInput(ReadFile(REPLAY)));
        AudioSystem::Mixer().SetCapture([this](const float* samples, int frames) {
            output.insert(output.end(), samples, samples + frames);
        });
        GameObject& leg = *h.Find("Player/Leg");
        AudioSource& kick_source = *leg.GetComponent<AudioSource>();
        kicked = leg.GetComponent<Legs>()->on_foot_touched_ground_event.Add([&] {
            kicks.push_back({output.size(), kick_source.Pitch()});
        });
        watch = h.Find("Player/Ball")->AddComponent<LandingWatch>();
        watch->captured = &output;
        h.Step(FRAMES);
    }
    void TearDown() override { AudioSystem::Mixer().SetCapture({}); }

    Harness h;
    std::vector<float> output;
    std::vector<Onset> kicks;
    LandingWatch* watch = nullptr;
    Subscription kicked;
};

TEST_F(Level01Sound, EveryKickAndEveryHardLandingIsHeardAndNothingClips) {
    ASSERT_GE(kicks.size(), 5u);
    ASSERT_GE(watch->hard_landings.size(), 1u);
    for (const Onset& kick : kicks)
        EXPECT_GT(Heard(output, kick, Clip("kick")), 0.5f) << "kick at " << kick.sample;
    for (const Onset& landing : watch->hard_landings)
        EXPECT_GT(Heard(output, landing, Clip("land_big")), 0.5f) << "landing at " << landing.sample;
    // Nothing else would pass for a kick: the same test half a second before the first one, where
    // the opening's music and the level's play.
    EXPECT_LT(Heard(output, {kicks[0].sample - AudioMixer::OUTPUT_RATE / 2, kicks[0].pitch}, Clip("kick")),
              0.5f);

    float peak = 0.0f;
    for (float s : output)
        peak = std::max(peak, std::fabs(s));
    EXPECT_LT(peak, 1.0f) << "the mix reached the device's limit";
}
} // namespace
