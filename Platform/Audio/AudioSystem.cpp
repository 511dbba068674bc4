#include "Platform/Audio/AudioSystem.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioLibrary.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioModule.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/Toolchain.h"
#include "Platform/Core/World.h"

namespace {
// Advances the null device by the frame's real time, so clips end on time while the game is paused.
class MixerAdvance : public WorldSystem {
public:
    explicit MixerAdvance(AudioMixer& mixer) : m_mixer(mixer) {}
    int Priority() const override { return 100; }
    void LateUpdate(float) override { m_mixer.Advance(Time::UnscaledDeltaTime()); }

private:
    AudioMixer& m_mixer;
};

// Longer clips are songs.
constexpr float LONGEST_EFFECT_SECONDS = 5.0f;

// Without threads: renders the effects one after another at the end of each frame, until the
// frame has spent its slice on them, so that none waits for its render when it first sounds.
class SlicedRender : public WorldSystem {
public:
    static constexpr double SLICE_SECONDS = 0.002;

    explicit SlicedRender(const std::vector<std::shared_ptr<AudioClip>>& clips) : m_clips(clips) {}
    int Priority() const override { return 101; }
    void LateUpdate(float) override {
        const auto start = std::chrono::steady_clock::now();
        for (; m_next < m_clips.size(); ++m_next) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
                SLICE_SECONDS)
                return;
            if (m_clips[m_next]->Length() <= LONGEST_EFFECT_SECONDS)
                m_clips[m_next]->Samples();
        }
    }

private:
    const std::vector<std::shared_ptr<AudioClip>>& m_clips;
    size_t m_next = 0;
};

struct Running {
    World* world = nullptr;
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<MixerAdvance> advance;
    std::unique_ptr<SlicedRender> sliced;
    std::thread renderer;
    std::atomic<bool> stop_rendering{false};
};
Running g_running;

std::vector<std::shared_ptr<AudioClip>>& LoadedClips() {
    static std::vector<std::shared_ptr<AudioClip>> clips;
    return clips;
}

// Clips live in the asset library for the whole process: serve each content folder once.
void LoadClipsOnce(const std::string& content_dir) {
    static std::set<std::string> loaded;
    const std::string folder = (std::filesystem::path(content_dir) / "audio").string();
    if (!loaded.insert(folder).second || !std::filesystem::exists(folder))
        return;
    AudioLibrary::ServeDirectory(
        folder, [](const std::shared_ptr<AudioClip>& clip) { LoadedClips().push_back(clip); });
}

void StopRendering() {
    g_running.stop_rendering = true;
    if (g_running.renderer.joinable())
        g_running.renderer.join();
    g_running.stop_rendering = false;
}
} // namespace

Module AudioModule() {
    return {
        "audio",
        [](World& world, const ModuleSettings& settings) {
            LoadClipsOnce(settings.content_dir);
            // The device opens with the window's first frame (WindowedLoop), off the way to it.
            g_running.mixer = std::make_unique<AudioMixer>();
            g_running.advance = std::make_unique<MixerAdvance>(*g_running.mixer);
            world.AddSystem(g_running.advance.get());
            g_running.world = &world;
        },
        [](World& world) {
            StopRendering();
            if (g_running.sliced)
                world.RemoveSystem(g_running.sliced.get());
            g_running.sliced.reset();
            g_running.world = nullptr;
            world.RemoveSystem(g_running.advance.get());
            g_running.advance.reset();
        },
    };
}

void AudioSystem::RenderSoundsInBackground() {
    if (g_running.renderer.joinable() || g_running.sliced)
        return;
    if constexpr (!Toolchain::HAS_THREADS) {
        g_running.sliced = std::make_unique<SlicedRender>(LoadedClips());
        g_running.world->AddSystem(g_running.sliced.get());
        return;
    }
    // Songs are left to their first play (a few milliseconds each, as a scene starts its music):
    // every level has its own, and rendered all at once they would hold megabytes of songs that
    // never play. Clips are made as scenes first name them: those of the scenes loaded so far.
    g_running.renderer = std::thread([clips = LoadedClips()] {
        for (const std::shared_ptr<AudioClip>& clip : clips)
            if (!g_running.stop_rendering && clip->Length() <= LONGEST_EFFECT_SECONDS)
                clip->Samples();
    });
}

AudioMixer& AudioSystem::Mixer() {
    // A mixer outlives its world's sources: sources still attached when the world ends detach
    // from it in their destructors, so it is replaced, never freed, between worlds.
    static AudioMixer fallback;
    return g_running.mixer ? *g_running.mixer : fallback;
}
