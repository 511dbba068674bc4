/*
 * Builds a world the way a headless run would, but with the frames stepped by the test. The clock,
 * the main-thread queue and the input state are global, so the constructor resets them before the
 * modules start. The world calls back into the harness through two lambdas, one that loads scene
 * files and one that feeds the input script.
 */
#include "Tests/Support/Harness.h"

#include <filesystem>

#include "Apps/Tools/GameModules.h"
#include "Platform/App/GameApp.h"
#include "Platform/App/TouchDelivery.h"
#include "Platform/Core/MainThread.h"
#include "Platform/Core/Module.h"
#include "Platform/Core/Time.h"
#include "Platform/Data/SceneList.h"
#include "Platform/Input/Input.h"

namespace {
// Headless is forced whatever the caller asked; the content folder is filled in only when left
// empty.
RunOptions WithDefaults(RunOptions o) {
    o.headless = true;
    if (o.content_dir.empty())
        o.content_dir = GameApp::DefaultContentDir();
    return o;
}
} // namespace

Harness::Harness(RunOptions options)
    : m_options(WithDefaults(std::move(options))), m_modules(GameModules()),
      m_world(std::make_unique<World>()), m_loader(m_options.content_dir) {
    m_loader.AddPrefabDir(std::string(UNIPEDE_TEST_FIXTURES) + "/prefabs");
    Time::Reset();
    MainThread::Clear();
    Input::Reset();
    Input::SetScreenSize(m_options.screen_width, m_options.screen_height);
    // Content without layer settings keeps the default layers; the error is in the log for a test.
    [[maybe_unused]] const bool layers = ContentSettings::LoadLayers(m_options.content_dir);
    std::vector<SceneEntry> scenes;
    if (ContentSettings::LoadSceneList(m_options.content_dir, scenes))
        m_world->SetSceneList(std::move(scenes));
    m_world->SetSceneBuilder([this](World& w, const std::string& file) { return m_loader.Load(w, file); });
    Modules::StartAll(m_modules, *m_world, CommandLine::ModuleSettingsOf(m_options));
    // The script is read by the clock's frame count, so its frame 0 is that of the Time::Reset
    // above.
    m_world->SetInputReader([this] {
        Input::BeginFrame();
        TouchDelivery::Deliver(m_script.Apply(Time::FrameCount()));
    });
}

Harness::~Harness() {
    // Modules stop while the world they are handed still exists; the queue is cleared last,
    // dropping callbacks left over from either.
    Modules::StopAll(m_modules, *m_world);
    m_world.reset();
    MainThread::Clear();
}

bool Harness::LoadText(const std::string& scene_json, const std::string& name) {
    return m_loader.LoadText(*m_world, scene_json, name);
}

bool Harness::LoadFixture(const std::string& file) {
    const std::string fixture = std::string(UNIPEDE_TEST_FIXTURES) + "/" + file;
    // A name with no file under the fixtures goes to the world as given, which is how content
    // paths get through.
    return m_world->LoadSceneFileNow(std::filesystem::exists(fixture) ? fixture : file);
}

bool Harness::SetInput(const std::string& script_text) {
    std::string error;
    // Starting from an empty script drops the earlier one, even if the new text fails to parse.
    m_script = InputScript();
    return m_script.Parse(script_text, "test-input", error);
}

void Harness::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i, ++m_frame)
        m_world->Frame(dt);
}

void Harness::StepSeconds(double seconds, float dt) {
    // The small allowance keeps rounding in the summed clock from costing an extra frame. The
    // scaled clock has to advance for the loop to end.
    const double end = Time::TimeSinceStartPrecise() + seconds - 1e-9;
    while (Time::TimeSinceStartPrecise() < end)
        Step(1, dt);
}
