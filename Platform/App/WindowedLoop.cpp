/*
 * Opens an SDL window and runs the world in it one frame at a time until the game quits or a frame
 * limit is reached. Open builds the window, renderer, backend and event pump in order of
 * dependence, and Close takes them down. Within a frame the world calls back into the pump, which
 * turns SDL events into touches, records them, adds the scripted ones and delivers the lot. A
 * failure to open, or to write a recording, ends in exit code 2.
 */
#include "Platform/App/WindowedLoop.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "Platform/App/CommandLine.h"
#include "Platform/App/InputRecorder.h"
#include "Platform/App/InputScript.h"
#include "Platform/App/TouchDelivery.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/Toolchain.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/Letterbox.h"
#include "Platform/Input/SdlInputMapper.h"
#include "Platform/Render/RenderSystem.h"
#include "Platform/Render/SdlRenderBackend.h"

namespace {
// As near to the start of the process as this program's own code runs.
const std::chrono::steady_clock::time_point g_process_start = std::chrono::steady_clock::now();

void LogFirstPresent() {
    const std::chrono::duration<double, std::milli> since =
        std::chrono::steady_clock::now() - g_process_start;
    char text[96];
    std::snprintf(text, sizeof text, "Timings: first frame presented %.1f ms after start", since.count());
    Log::Info(text);
}

int NoDisplay(const ProgramIdentity& program, const char* reason) {
    std::fprintf(stderr,
                 "%s: no display can be opened (%s); use --headless to run without a window, or "
                 "--screenshot FILE to render a frame to a PNG\n",
                 program.name.c_str(), reason);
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
        // Undone here, because Open sets m_open after this function succeeds, so Close would not
        // undo it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        reason = "no window system found";
        return false;
    }
    return true;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
}

// --record: the script's first line says how to replay it.
std::unique_ptr<InputRecorder> OpenRecording(const RunOptions& options, std::ofstream& file) {
    file.open(options.record);
    if (!file) {
        std::fprintf(stderr, "%s: cannot write the input script %s\n", options.program.name.c_str(),
                     options.record.c_str());
        return nullptr;
    }
    file << "# Recorded in a window; replays with: " << options.program.name << " --headless --scene "
         << options.scene << " --input " << options.record;
    if (options.seed)
        file << " --seed " << *options.seed;
    file << "\n";
    return std::make_unique<InputRecorder>(file);
}
// The script's last line gives its length; false, said, when the script could not be written.
bool FinishRecording(const RunOptions& options, std::ofstream& file) {
    file << "# " << Time::FrameCount() + 1 << " frames\n";
    // Closing flushes what is still buffered, so the test after it also catches a disk that filled
    // up at the end.
    file.close();
    if (file)
        return true;
    std::fprintf(stderr, "%s: could not write the input script %s\n", options.program.name.c_str(),
                 options.record.c_str());
    return false;
}
} // namespace

// The window's events of one frame: quitting, focus, then the input they carry.
class EventPump {
public:
    EventPump(World& world, SDL_Window* window, InputScript& script, bool close_adverts)
        : m_world(world), m_window(window), m_script(script), m_close_adverts(close_adverts) {}

    void ReadInput() {
        Input::BeginFrame();
        int w = 0, h = 0;
        // Read afresh since the window can be resized. This is the size in window coordinates,
        // which SDL's mouse events use too; on a high-DPI screen the size in pixels may be larger.
        SDL_GetWindowSize(m_window, &w, &h);
        const Letterbox window(ScreenSize(), Vector2(static_cast<float>(w), static_cast<float>(h)));
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // A quit request does not end the loop: the rest of the queue is still drained and the
            // frame runs on. When focus goes, key and button releases may never reach this window,
            // so held input is cancelled.
            if (event.type == SDL_QUIT)
                m_world.Quit(0);
            else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                m_mapper.CancelAll();
            else
                m_mapper.Handle(event, window);
        }
        std::vector<Touch> touches = m_mapper.NextFrame();
        // Recorded before the script's touches join in, so the new script holds the live input
        // alone.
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

int WindowedLoop::Run(World& world, const RunOptions& options, InputScript& script,
                      const std::function<void(long, bool)>& after_frame) {
    WindowedLoop loop(world, options, script, after_frame);
    // A failed Open leaves m_open false, so the destructor has nothing to close after this return.
    if (const int code = loop.Open())
        return code;
    while (loop.Frame())
        loop.Pace();
    // Closed by hand, not left to the destructor, so that a lost recording can turn the exit code
    // into 2.
    return loop.Close() ? world.ExitCode() : 2;
}

// World, options and script are kept by reference and must outlive the loop.
WindowedLoop::WindowedLoop(World& world, const RunOptions& options, InputScript& script,
                           std::function<void(long, bool)> after_frame)
    : m_world(world), m_options(options), m_script(script), m_after_frame(std::move(after_frame)) {}

WindowedLoop::~WindowedLoop() {
    Close();
}

int WindowedLoop::Open() {
    // Hints go in before the video subsystem starts. The first two stop SDL from making touches
    // out of mouse events and mouse events out of touches, which would deliver one press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (!m_options.record.empty() && !(m_recorder = OpenRecording(m_options, m_record_file)))
        return 2;
    RenderSystem* render = RenderSystem::Active();
    std::string reason = "the game was started without its renderer";
    if (!render || !OpenVideo(reason))
        return NoDisplay(m_options.program, reason.c_str());
    // From here on the video subsystem is up, so Close has something to undo even if no window
    // comes.
    m_open = true;
    m_window = SDL_CreateWindow(m_options.program.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, m_options.screen_width, m_options.screen_height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
        if (!m_renderer)
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        // The message is printed before Close, whose SDL calls could replace the error text.
        const int code = NoDisplay(m_options.program, SDL_GetError());
        Close();
        return code;
    }
    m_backend = std::make_unique<SdlRenderBackend>(m_renderer, render->FontDir());
    render->SetBackend(m_backend.get());
    // Without the controller subsystem the game plays on with the keyboard, mouse and touches.
    m_controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    m_pump = std::make_unique<EventPump>(m_world, m_window, m_script, m_options.close_adverts);
    // The reader reaches m_pump through this, so Close clears it before the pump is destroyed.
    m_world.SetInputReader([this] { m_pump->ReadInput(); });
    if (m_recorder)
        m_pump->RecordInto(m_recorder.get());
    m_frequency = SDL_GetPerformanceFrequency();
    // Set back a sixtieth of a second so that the first frame measures a normal step, not one near
    // zero.
    m_previous = SDL_GetPerformanceCounter() - m_frequency / 60;
    return 0;
}

bool WindowedLoop::Frame() {
    // A limit of 0 or less means none. With 3, frames 0, 1 and 2 run and the third call returns
    // false.
    if (m_world.QuitRequested() || (m_options.frames > 0 && m_frame >= m_options.frames))
        return false;
    m_frame_start = SDL_GetPerformanceCounter();
    // A recorded or scripted session steps by the headless delta, so that scripts replay exactly.
    const float measured = static_cast<float>(static_cast<double>(m_frame_start - m_previous) / m_frequency);
    m_world.Frame(m_recorder || !m_options.input.empty() ? m_options.dt : measured);
    m_previous = m_frame_start;
    if (m_frame == 0) {
        if (m_options.timings)
            LogFirstPresent();
        // Started now, the sound system's start-up keeps the window waiting for nothing. A
        // browser plays sound only after a touch: its page opens the device on the first.
        if (Toolchain::HAS_THREADS)
            AudioSystem::Mixer().OpenDeviceInBackground();
        AudioSystem::RenderSoundsInBackground();
    }
    // The last flag is worked out before the counter moves, hence the + 1: with a limit of 3 it is
    // true at frame 2.
    m_after_frame(m_frame, m_world.QuitRequested() || m_frame + 1 == m_options.frames);
    ++m_frame;
    return !m_world.QuitRequested() && (m_options.frames <= 0 || m_frame < m_options.frames);
}

void WindowedLoop::Pace() const {
    const int fps = Time::TargetFrameRate();
    if (fps <= 0)
        return;
    const double budget = 1.0 / fps;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - m_frame_start) / m_frequency;
    // At 60 frames a second the budget is 16.67 ms; after 10 ms of work this asks for 6 ms, the
    // fraction cut off. The test also keeps a negative remainder out of the unsigned cast.
    if (spent < budget)
        SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

bool WindowedLoop::Close() {
    // Makes a second call harmless: Run closes by hand and the destructor calls again.
    if (!m_open)
        return true;
    m_open = false;
    m_world.SetInputReader(nullptr);
    // Without a pump, Open never got as far as a playable window, so there is no length to write.
    const bool recorded = !(m_recorder && m_pump) || FinishRecording(m_options, m_record_file);
    if (m_pump)
        m_pump->CloseControllers();
    if (m_controllers)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The render system was given a plain pointer to the backend, so it lets go before the backend
    // dies; the backend in turn goes before the renderer it was built on.
    if (m_backend)
        RenderSystem::Active()->SetBackend(nullptr);
    m_backend.reset();
    m_pump.reset();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    m_renderer = nullptr;
    m_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return recorded;
}

bool WindowedLoop::DisplayAvailable(const ProgramIdentity& program) {
    std::string reason;
    // NoDisplay never returns 0; the comparison is there to print the reason and yield false.
    return OpenVideo(reason) || NoDisplay(program, reason.c_str()) == 0;
}
