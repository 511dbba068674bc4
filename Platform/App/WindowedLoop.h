#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>

class EventPump;
class InputRecorder;
class InputScript;
class World;
struct ProgramIdentity;
struct RunOptions;
struct SDL_Renderer;
struct SDL_Window;
class SdlRenderBackend;

// The game in a window: opens it (resizable, high-DPI aware, the screen letterboxed into it),
// reads the mouse, touch screen and keys in the frame's input step, draws each frame and sleeps to
// the target frame rate. Runs until the window closes, the game quits, or --frames frames. An
// input script plays beside the mouse and the touch screen. A browser, which calls back once a
// frame instead, runs the same window a frame at a time (Open, then Frame).
class WindowedLoop {
public:
    // The process's exit code; 2, after one line on stderr, when no window can be opened.
    // after_frame(frame, last) runs after each frame.
    static int Run(World& world, const RunOptions& options, InputScript& script,
                   const std::function<void(long, bool)>& after_frame);
    // Whether a window can be opened; false after one line on stderr saying why not.
    static bool DisplayAvailable(const ProgramIdentity& program);

    WindowedLoop(World& world, const RunOptions& options, InputScript& script,
                 std::function<void(long, bool)> after_frame);
    ~WindowedLoop();
    WindowedLoop(const WindowedLoop&) = delete;
    WindowedLoop& operator=(const WindowedLoop&) = delete;

    // Opens the window: 0, or the exit code after one line on stderr.
    int Open();
    // Runs one frame; false once the run is over (the window closed, the game quit, --frames).
    bool Frame();

private:
    // Sleeps out the rest of the frame just run.
    void Pace() const;
    // Closes the window; false, said, when the recorded script could not be written.
    bool Close();

    World& m_world;
    const RunOptions& m_options;
    InputScript& m_script;
    std::function<void(long, bool)> m_after_frame;
    std::ofstream m_record_file;
    std::unique_ptr<InputRecorder> m_recorder;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlRenderBackend> m_backend;
    std::unique_ptr<EventPump> m_pump;
    bool m_controllers = false;
    bool m_open = false;
    long m_frame = 0;
    uint64_t m_frequency = 0;
    uint64_t m_previous = 0;
    uint64_t m_frame_start = 0;
};
