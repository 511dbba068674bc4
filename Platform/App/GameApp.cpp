#include "Platform/App/GameApp.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "Platform/App/DumpWriter.h"
#include "Platform/App/InputScript.h"
#include "Platform/App/Module.h"
#include "Platform/App/TouchDelivery.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Data/SceneList.h"
#include "Platform/Data/SceneLoader.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/SdlInputMapper.h"

namespace {
constexpr int HEADLESS_DEFAULT_FRAMES = 600;

GameApp::WindowedLoop& WindowedLoopSlot() {
    static GameApp::WindowedLoop loop;
    return loop;
}
GameApp::DisplayCheck& DisplayCheckSlot() {
    static GameApp::DisplayCheck check;
    return check;
}
GameApp::ScreenshotWriter& ScreenshotSlot() {
    static GameApp::ScreenshotWriter writer;
    return writer;
}

// A whole number of up to nine digits, negative ones included: they name no scene file either.
bool IsIndex(const std::string& text) {
    const size_t sign = text.starts_with('-') ? 1 : 0;
    return text.size() > sign && text.size() - sign <= 9 &&
           text.find_first_not_of("0123456789", sign) == std::string::npos;
}

// Dumps the chosen frames, or the last one when none are chosen.
class DumpSchedule {
public:
    bool Open(const RunOptions& o, std::string& error) {
        m_frames = o.dump_frames;
        if (o.dump.empty())
            return true;
        m_writer = std::make_unique<DumpWriter>();
        if (!m_writer->Open(o.dump)) {
            error = "cannot write the dump file " + o.dump;
            return false;
        }
        return true;
    }
    void AfterFrame(const World& world, long frame, bool last) {
        if (!m_writer)
            return;
        const bool chosen =
            m_frames.empty() ? last : std::find(m_frames.begin(), m_frames.end(), frame) != m_frames.end();
        if (chosen)
            m_writer->Write(world, frame);
    }

private:
    std::vector<long> m_frames;
    std::unique_ptr<DumpWriter> m_writer;
};

bool LoadFirstScene(World& world, const RunOptions& o) {
    if (IsIndex(o.scene))
        return world.LoadSceneNow(std::stoi(o.scene));
    if (!std::filesystem::exists(o.scene)) {
        Log::Error("Scene file '" + o.scene + "' does not exist");
        return false;
    }
    return world.LoadSceneFileNow(std::filesystem::absolute(o.scene).string());
}

int RunHeadless(World& world, const RunOptions& o, DumpSchedule& dumps) {
    const int frames = o.frames > 0 ? o.frames : HEADLESS_DEFAULT_FRAMES;
    const bool screenshot = !o.screenshot.empty();
    for (long frame = 0; frame < frames; ++frame) {
        // Only the frame that is written is drawn (a run that quits early draws its last at the end).
        if (screenshot)
            world.SetRendering(frame + 1 == frames);
        world.Frame(o.dt);
        const bool last = frame + 1 == frames || world.QuitRequested();
        if (screenshot && last && ScreenshotSlot() && !ScreenshotSlot()(world, o, o.screenshot))
            return 2;
        dumps.AfterFrame(world, frame, last);
        if (world.QuitRequested())
            break;
    }
    return world.ExitCode();
}
} // namespace

void GameApp::SetWindowedLoop(WindowedLoop loop) {
    WindowedLoopSlot() = std::move(loop);
}
void GameApp::SetScreenshotWriter(ScreenshotWriter writer) {
    ScreenshotSlot() = std::move(writer);
}
void GameApp::SetDisplayCheck(DisplayCheck check) {
    DisplayCheckSlot() = std::move(check);
}

std::string GameApp::DefaultContentDir() {
    if (std::filesystem::exists("Content/scenes.json"))
        return "Content";
    return std::string(UNIPEDE_SOURCE_DIR) + "/Content";
}

int GameApp::Main(int argc, const char* const* argv) {
    RunOptions options;
    std::string error;
    if (!CommandLine::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "unipede: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Help().c_str(), stdout);
        return 0;
    }
    return Run(options);
}

int GameApp::Run(const RunOptions& given) {
    RunOptions o = given;
    if (o.content_dir.empty())
        o.content_dir = DefaultContentDir();
    // A screenshot run is headless too: no window, no audio device, the fixed frame delta.
    const bool headless = o.headless || !o.screenshot.empty();
    o.headless = headless;
    if (!headless && !WindowedLoopSlot()) {
        std::fprintf(stderr,
                     "unipede: this build cannot open a window; use --headless or --screenshot FILE\n");
        return 2;
    }
    // No display: say so before sound, services or the scene start and print lines of their own.
    if (!headless && DisplayCheckSlot() && !DisplayCheckSlot()())
        return 2;
    if (!o.screenshot.empty() && !ScreenshotSlot()) {
        std::fprintf(stderr, "unipede: this build cannot render screenshots\n");
        return 2;
    }
    Time::Reset();
    if (o.seed)
        Random::InitState(*o.seed);
    Input::Reset();
    Input::SetScreenSize(o.screen_width, o.screen_height);

    // In a window the script's finger is one the mouse and the touch screen never use.
    InputScript script(headless ? 0 : SdlInputMapper::SCRIPT_FINGER);
    std::string error;
    if (!o.input.empty() && !script.Load(o.input, error)) {
        std::fprintf(stderr, "unipede: %s\n", error.c_str());
        return 2;
    }
    DumpSchedule dumps;
    if (!dumps.Open(o, error)) {
        std::fprintf(stderr, "unipede: %s\n", error.c_str());
        return 2;
    }

    World world;
    std::vector<SceneEntry> scenes;
    if (!ContentSettings::LoadLayers(o.content_dir) || !ContentSettings::LoadSceneList(o.content_dir, scenes))
        return 2;
    world.SetSceneList(std::move(scenes));
    SceneLoader loader(o.content_dir);
    world.SetSceneBuilder([&loader](World& w, const std::string& file) { return loader.Load(w, file); });
    Modules::StartAll(world, o);
    if (headless)
        world.SetInputReader([&script] {
            Input::BeginFrame();
            TouchDelivery::Deliver(script.Apply(Time::FrameCount()));
        });

    int code = 2;
    if (LoadFirstScene(world, o))
        code = headless ? RunHeadless(world, o, dumps)
                        : WindowedLoopSlot()(world, o, script, [&](long frame, bool last) {
                              dumps.AfterFrame(world, frame, last);
                          });
    Modules::StopAll(world);
    return code;
}
