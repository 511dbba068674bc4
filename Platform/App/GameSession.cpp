/*
 * Sets up one run and tears it down. The constructor resets the static clock, main-thread, random
 * and input state, then Start reads the script, loads the content, starts the modules and loads
 * the first scene, in that order. The world calls back into the session for its scenes and, when
 * headless, for its input, so the session has to outlive the world's use of those callbacks.
 */
#include "Platform/App/GameSession.h"

#include <cstdio>
#include <filesystem>

#include "Platform/App/GameApp.h"
#include "Platform/App/TouchDelivery.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/MainThread.h"
#include "Platform/Core/Module.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "Platform/Data/SceneList.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/SdlInputMapper.h"
#include "Platform/Render/AdvertCardView.h"
#include "Platform/Services/AdvertCard.h"

namespace {
RunOptions WithContent(RunOptions o) {
    if (o.content_dir.empty())
        o.content_dir = GameApp::DefaultContentDir();
    return o;
}

// A whole number of up to nine digits, negative ones included: they name no scene file either.
bool IsIndex(const std::string& text) {
    // The sign is left out of the digit count: "-1" passes with one digit, "-" alone fails. Nine
    // digits at most keep std::stoi in LoadFirstScene within a 32-bit int.
    const size_t sign = text.starts_with('-') ? 1 : 0;
    return text.size() > sign && text.size() - sign <= 9 &&
           text.find_first_not_of("0123456789", sign) == std::string::npos;
}

bool LoadFirstScene(World& world, const RunOptions& o) {
    // A scene given as "12" is taken as an index even if a file has that name; "12.json" fails the
    // digit test and is treated as a path.
    if (IsIndex(o.scene))
        return world.LoadSceneNow(std::stoi(o.scene));
    if (!std::filesystem::exists(o.scene)) {
        Log::Error("Scene file '" + o.scene + "' does not exist");
        return false;
    }
    return world.LoadSceneFileNow(std::filesystem::absolute(o.scene).string());
}
} // namespace

// Members are initialised in the order the header declares them, so m_script and m_loader can read
// m_options with its content folder already filled in.
GameSession::GameSession(RunOptions options, ModuleList modules)
    : m_options(WithContent(std::move(options))), m_modules(std::move(modules)),
      m_script(m_options.headless ? 0 : SdlInputMapper::SCRIPT_FINGER), m_world(std::make_unique<World>()),
      m_loader(m_options.content_dir) {
    Time::Reset();
    MainThread::Clear();
    Random::InitState(m_options.seed.value_or(Random::DEFAULT_SEED));
    Input::Reset();
    Input::SetScreenSize(m_options.screen_width, m_options.screen_height);
}

GameSession::~GameSession() {
    // Set only once StartAll has returned, so a Start that failed on the script or the content
    // stops nothing. StopAll needs the world, which therefore goes afterwards.
    if (m_started)
        Modules::StopAll(m_modules, *m_world);
    // m_loader is declared after m_world and would be destroyed before it; this reset ends the
    // world while the loader its scene builder uses still exists.
    m_world.reset();
    MainThread::Clear();
}

bool GameSession::SetScript(const std::string& text, std::string& error) {
    // A fresh script, because Parse appends to the events already held; the finger must be chosen
    // as in the constructor.
    m_script = InputScript(m_options.headless ? 0 : SdlInputMapper::SCRIPT_FINGER);
    return m_script.Parse(text, "input", error);
}

bool GameSession::Start() {
    std::string error;
    if (!m_options.input.empty() && !m_script.Load(m_options.input, error)) {
        std::fprintf(stderr, "%s: %s\n", m_options.program.name.c_str(), error.c_str());
        return false;
    }
    std::vector<SceneEntry> scenes;
    if (!ContentSettings::LoadLayers(m_options.content_dir) ||
        !ContentSettings::LoadSceneList(m_options.content_dir, scenes))
        return false;
    m_world->SetSceneList(std::move(scenes));
    m_world->SetSceneBuilder([this](World& w, const std::string& file) { return m_loader.Load(w, file); });
    Modules::StartAll(m_modules, *m_world, CommandLine::ModuleSettingsOf(m_options));
    // Set before the first scene loads, so the destructor stops the modules even when that load
    // fails.
    m_started = true;
    // A window reads its own events and plays the script beside them (see WindowedLoop).
    if (m_options.headless)
        m_world->SetInputReader([this] {
            Input::BeginFrame();
            TouchDelivery::Deliver(m_script.Apply(Time::FrameCount()));
            if (m_options.close_adverts)
                TouchDelivery::CloseAdvert();
        });
    return LoadFirstScene(*m_world, m_options);
}
