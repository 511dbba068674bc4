#include "Platform/Audio/AudioSystem.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "Platform/App/CommandLine.h"
#include "Platform/App/Module.h"
#include "Platform/Audio/AudioLibrary.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/Time.h"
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

struct Running {
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<MixerAdvance> advance;
};
Running g_running;

// Clips live in the asset library for the whole process: render each content folder once.
void LoadClipsOnce(const std::string& content_dir) {
    static std::set<std::string> loaded;
    const std::string folder = (std::filesystem::path(content_dir) / "audio").string();
    if (loaded.insert(folder).second && std::filesystem::exists(folder))
        AudioLibrary::LoadDirectory(folder);
}

[[maybe_unused]] const bool s_module = Modules::Add({
    "audio",
    -50,
    [](World& world, const RunOptions& options) {
        LoadClipsOnce(options.content_dir);
        // The device opens with the window's first frame (WindowedLoop), off the way to it.
        g_running.mixer = std::make_unique<AudioMixer>();
        g_running.advance = std::make_unique<MixerAdvance>(*g_running.mixer);
        world.AddSystem(g_running.advance.get());
    },
    [](World& world) {
        world.RemoveSystem(g_running.advance.get());
        g_running.advance.reset();
    },
});
} // namespace

AudioMixer& AudioSystem::Mixer() {
    // A mixer outlives its world's sources: sources still attached when the world ends detach
    // from it in their destructors, so it is replaced, never freed, between worlds.
    static AudioMixer fallback;
    return g_running.mixer ? *g_running.mixer : fallback;
}
