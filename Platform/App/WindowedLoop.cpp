#include "Platform/App/WindowedLoop.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "Platform/App/CommandLine.h"
#include "Platform/App/GameApp.h"
#include "Platform/App/InputRecorder.h"
#include "Platform/App/InputScript.h"
#include "Platform/App/TouchDelivery.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/SdlInputMapper.h"
#include "Platform/Render/Letterbox.h"
#include "Platform/Render/RenderSystem.h"
#include "Platform/Render/SdlRenderBackend.h"

namespace {
constexpr const char* TITLE = "Unipede";
// As near to the start of the process as this program's own code runs.
const std::chrono::steady_clock::time_point g_process_start = std::chrono::steady_clock::now();

void LogFirstPresent() {
    const std::chrono::duration<double, std::milli> since =
        std::chrono::steady_clock::now() - g_process_start;
    char text[96];
    std::snprintf(text, sizeof text, "Timings: first frame presented %.1f ms after start", since.count());
    Log::Info(text);
}

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

int NoDisplay(const char* reason) {
    std::fprintf(stderr,
                 "unipede: no display can be opened (%s); use --headless to run without a window, or "
                 "--screenshot FILE to render a frame to a PNG\n",
                 reason);
    return 2;
}

// Where no window system answers, SDL falls back to a driver without a screen: a window there would
// run unseen for ever. Only a driver chosen by SDL_VIDEODRIVER may be one of those.
bool OpenVideo(std::string& reason) {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a Wayland session, asking Wayland prints a complaint of its own: ask the others only.
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!(chosen && *chosen) && !(wayland && *wayland))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !(chosen && *chosen)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        reason = "no window system found";
        return false;
    }
    return true;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
}

// The window's events of one frame: quitting, focus, then the input they carry.
class EventPump {
public:
    EventPump(World& world, SDL_Window* window, InputScript& script, bool close_adverts)
        : m_world(world), m_window(window), m_script(script), m_close_adverts(close_adverts) {}

    void ReadInput() {
        Input::BeginFrame();
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        const Letterbox window(ScreenSize(), Vector2(static_cast<float>(w), static_cast<float>(h)));
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                m_world.Quit(0);
            else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                m_mapper.CancelAll();
            else
                m_mapper.Handle(event, window);
        }
        std::vector<Touch> touches = m_mapper.NextFrame();
        if (m_recorder)
            m_recorder->Record(Time::FrameCount(), touches);
        for (const Touch& touch : m_script.Apply(Time::FrameCount()))
            touches.push_back(touch);
        TouchDelivery::Deliver(touches);
        if (m_close_adverts)
            TouchDelivery::CloseAdvert();
    }

    void RecordInto(InputRecorder* recorder) { m_recorder = recorder; }

    void CloseControllers() { m_mapper.CloseControllers(); }

private:
    World& m_world;
    SDL_Window* m_window;
    InputScript& m_script;
    bool m_close_adverts; // a demo taps each advert's close button as a player would
    SdlInputMapper m_mapper;
    InputRecorder* m_recorder = nullptr;
};

// Sleeps out the rest of the frame that began at start (performance-counter ticks).
void Pace(uint64_t start) {
    const int fps = Time::TargetFrameRate();
    if (fps <= 0)
        return;
    const double budget = 1.0 / fps;
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
    if (spent < budget)
        SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}
// --record: the script's first line says how to replay it.
std::unique_ptr<InputRecorder> OpenRecording(const RunOptions& options, std::ofstream& file) {
    file.open(options.record);
    if (!file) {
        std::fprintf(stderr, "unipede: cannot write the input script %s\n", options.record.c_str());
        return nullptr;
    }
    file << "# Recorded in a window; replays with: unipede --headless --scene " << options.scene
         << " --input " << options.record;
    if (options.seed)
        file << " --seed " << *options.seed;
    file << "\n";
    return std::make_unique<InputRecorder>(file);
}
} // namespace

int WindowedLoop::Run(World& world, const RunOptions& options, InputScript& script,
                      const std::function<void(long, bool)>& after_frame) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    std::ofstream record_file;
    std::unique_ptr<InputRecorder> recorder;
    if (!options.record.empty() && !(recorder = OpenRecording(options, record_file)))
        return 2;
    RenderSystem* render = RenderSystem::Active();
    std::string reason = "the game was started without its renderer";
    if (!render || !OpenVideo(reason))
        return NoDisplay(reason.c_str());
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.screen_width,
                         options.screen_height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    if (window) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!renderer)
            renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        const int code = NoDisplay(SDL_GetError());
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return code;
    }
    SdlRenderBackend backend(renderer.get(), render->FontDir());
    render->SetBackend(&backend);
    // Without the controller subsystem the game plays on with the keyboard, mouse and touches.
    const bool controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    EventPump pump(world, window.get(), script, options.close_adverts);
    world.SetInputReader([&pump] { pump.ReadInput(); });
    if (recorder)
        pump.RecordInto(recorder.get());

    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t previous = SDL_GetPerformanceCounter() - frequency / 60;
    for (long frame = 0; !world.QuitRequested() && (options.frames <= 0 || frame < options.frames); ++frame) {
        const uint64_t start = SDL_GetPerformanceCounter();
        // A recorded or scripted session steps by the headless delta, so that scripts replay exactly.
        const float measured = static_cast<float>(static_cast<double>(start - previous) / frequency);
        world.Frame(recorder || !options.input.empty() ? options.dt : measured);
        previous = start;
        if (frame == 0) {
            if (options.timings)
                LogFirstPresent();
            // Started now, the sound system's start-up keeps the window waiting for nothing.
            AudioSystem::Mixer().OpenDeviceInBackground();
            AudioSystem::RenderSoundsInBackground();
        }
        after_frame(frame, world.QuitRequested() || frame + 1 == options.frames);
        Pace(start);
    }

    world.SetInputReader(nullptr);
    if (recorder)
        record_file << "# " << Time::FrameCount() + 1 << " frames\n";
    pump.CloseControllers();
    if (controllers)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    render->SetBackend(nullptr);
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return world.ExitCode();
}

namespace {
[[maybe_unused]] const bool s_plugged = (GameApp::SetWindowedLoop(&WindowedLoop::Run), true);
[[maybe_unused]] const bool s_checked = (GameApp::SetDisplayCheck([] {
                                             std::string reason;
                                             return OpenVideo(reason) || NoDisplay(reason.c_str()) == 0;
                                         }),
                                         true);
} // namespace
