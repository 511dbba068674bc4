// The game in a browser: the page's frame callback runs one frame of the window at a time, the
// data folder is kept in the browser's IndexedDB, sound starts on the first touch and a hidden
// page pauses the game and its loop. The page (web/) calls the exported functions below.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Apps/Tools/GameIdentity.h"
#include "Apps/Tools/GameModules.h"
#include "Apps/Tools/ReplayCatalog.h"
#include "Platform/App/CommandLine.h"
#include "Platform/App/DumpWriter.h"
#include "Platform/App/GameSession.h"
#include "Platform/App/RunHash.h"
#include "Platform/App/WindowedLoop.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Platform/Services/PreferenceStore.h"

namespace {
constexpr const char* CONTENT_DIR = "/Content";
constexpr const char* DATA_DIR = "/data";
// A headless run starts from no saved data, as a fresh process with a fresh folder does.
constexpr const char* HEADLESS_DATA_DIR = "/headless-data";
// A headless run steps frames for this long each animation frame, then lets the page draw.
constexpr double HEADLESS_SLICE_MS = 40.0;
constexpr int HEADLESS_DEFAULT_FRAMES = 600;

// The page's side (web/unipede-pre.js).
EM_JS(void, MountData, (const char* path), { Module.unipedeMountData(UTF8ToString(path)); });
EM_JS(void, SyncData, (), { Module.unipedeSyncData(); });
EM_JS(void, ReportEnd, (int code), { Module.unipedeEnded(code); });
EM_JS(void, ReportHeadless, (const char* report), { Module.unipedeHeadlessEnded(UTF8ToString(report)); });

// Links what SDL's browser audio calls (web/unipede-lib.js).
extern "C" void unipede_sdl_audio_runtime();

struct WebGame {
    RunOptions options;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<WindowedLoop> loop;
    uint64_t saves_synced = 0;
    // The time the frames took, for the page's measures.
    double busy_ms = 0;
    // The browser's back button pressed escape last frame: it is released after this one.
    bool release_escape = false;
    // Headless: the frames left to step and the run's hash.
    long frames_left = 0;
    RunHash hash;
};
WebGame* g_game = nullptr;

// The data folder goes to IndexedDB after every frame that saved; the page reports a refusal.
void SyncAfterSaves() {
    const uint64_t saves = PreferenceStore::SaveCount();
    if (saves == g_game->saves_synced)
        return;
    g_game->saves_synced = saves;
    SyncData();
}

void PushEscape(bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
}

void RunFrame() {
    const double start = emscripten_get_now();
    const bool running = g_game->loop->Frame();
    g_game->busy_ms += emscripten_get_now() - start;
    if (!running) {
        emscripten_cancel_main_loop();
        ReportEnd(g_game->session->world().ExitCode());
        return;
    }
    SyncAfterSaves();
    if (g_game->release_escape) {
        g_game->release_escape = false;
        PushEscape(false);
    }
}

// Headless: as many frames as fit in a slice, then the next animation frame.
void RunHeadlessFrames() {
    GameSession& session = *g_game->session;
    const double end = emscripten_get_now() + HEADLESS_SLICE_MS;
    while (g_game->frames_left > 0 && emscripten_get_now() < end) {
        session.Step();
        g_game->hash.AfterFrame(session.world());
        --g_game->frames_left;
        if (session.world().QuitRequested())
            g_game->frames_left = 0;
    }
    if (g_game->frames_left > 0)
        return;
    emscripten_cancel_main_loop();
    const std::string report = g_game->hash.Report();
    std::printf("%s\n", report.c_str());
    ReportHeadless(report.c_str());
}

// A replay's frames: as asked, else the replay catalog's for its script (its last event and ten
// seconds more, as the native replay tests play it).
long HeadlessFrames(const RunOptions& options) {
    if (options.frames > 0)
        return options.frames;
    for (const Replay& replay : ReplayCatalog::InFolder(CONTENT_DIR))
        if (!options.input.empty() &&
            std::filesystem::path(replay.script) == std::filesystem::path(options.input))
            return replay.frames;
    return HEADLESS_DEFAULT_FRAMES;
}

bool StartHeadless() {
    g_game->frames_left = HeadlessFrames(g_game->options);
    g_game->hash = RunHash(g_game->session->world().ActiveSceneIndex());
    emscripten_set_main_loop(&RunHeadlessFrames, 0, 0);
    return true;
}

} // namespace

extern "C" {
// The data folder is read (or the storage was refused: it stays in memory): the game starts,
// one frame per animation frame of the browser.
EMSCRIPTEN_KEEPALIVE void unipede_start() {
    g_game->session = std::make_unique<GameSession>(g_game->options, GameModules());
    if (!g_game->session->Start()) {
        ReportEnd(2);
        return;
    }
    if (g_game->options.headless) {
        StartHeadless();
        return;
    }
    World& world = g_game->session->world();
    g_game->loop = std::make_unique<WindowedLoop>(world, g_game->session->options(),
                                                  g_game->session->script(), [](long, bool) {});
    if (const int code = g_game->loop->Open()) {
        ReportEnd(code);
        return;
    }
    g_game->saves_synced = PreferenceStore::SaveCount();
    emscripten_set_main_loop(&RunFrame, 0, 0);
}

// Called from the page's first touch (or click): browsers start sound only from one.
EMSCRIPTEN_KEEPALIVE void unipede_start_audio() {
    unipede_sdl_audio_runtime();
    // Without a device the mixer has warned and the game plays silent.
    if (g_game && g_game->loop)
        static_cast<void>(AudioSystem::Mixer().OpenDevice());
}

// The page hidden: the game pauses as the back button does, and the loop stops until the page
// shows again, on the pause menu.
EMSCRIPTEN_KEEPALIVE void unipede_page_hidden(int hidden) {
    if (!g_game || !g_game->loop)
        return;
    if (hidden) {
        // Escape toggles the pause menu: a game already stopped stays as it is.
        if (Time::TimeScale() > 0.0f) {
            PushEscape(true);
            RunFrame();
            PushEscape(false);
        }
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
    }
}

// The browser's back button: escape, as a phone's back button is, pressed for one frame.
EMSCRIPTEN_KEEPALIVE void unipede_back() {
    if (!g_game || !g_game->loop || g_game->release_escape)
        return;
    PushEscape(true);
    g_game->release_escape = true;
}

// For the page's tests: the scene's index in the scene list, the frame count, the fingers the
// last frame read, and an object's world position by its path from the scene root (false when
// there is none).
EMSCRIPTEN_KEEPALIVE int unipede_scene_index() {
    return g_game && g_game->session ? g_game->session->world().ActiveSceneIndex() : -1;
}
EMSCRIPTEN_KEEPALIVE long unipede_frame_count() {
    return g_game && g_game->session ? Time::FrameCount() : -1;
}
// The milliseconds the frames took so far, measured from the frame's start to its end.
EMSCRIPTEN_KEEPALIVE double unipede_busy_ms() {
    return g_game ? g_game->busy_ms : 0;
}
// The world as a --dump line, written to path in the page's file system (read with FS.readFile).
EMSCRIPTEN_KEEPALIVE int unipede_dump_world(const char* path) {
    if (!g_game || !g_game->session)
        return 0;
    DumpWriter writer;
    if (!writer.Open(path))
        return 0;
    return writer.Write(g_game->session->world(), Time::FrameCount()) ? 1 : 0;
}
// 1 when the object at path is active in the hierarchy, 0 when not, -1 when there is none.
EMSCRIPTEN_KEEPALIVE int unipede_object_active(const char* path) {
    if (!g_game || !g_game->session)
        return -1;
    const GameObject* object = g_game->session->world().FindByPath(path);
    return object ? object->ActiveInHierarchy() : -1;
}
EMSCRIPTEN_KEEPALIVE int unipede_touch_count() {
    return Input::TouchCount();
}
EMSCRIPTEN_KEEPALIVE int unipede_object_position(const char* path, float* xy) {
    if (!g_game || !g_game->session)
        return 0;
    const GameObject* object = g_game->session->world().FindByPath(path);
    if (!object)
        return 0;
    xy[0] = object->Position().x;
    xy[1] = object->Position().y;
    return 1;
}
}

// The page's arguments are the program's (Module.arguments); the content is preloaded at
// /Content and the data folder is IndexedDB's, read before the game starts.
int main(int argc, char** argv) {
    g_game = new WebGame();
    g_game->options.program = GameIdentity();
    std::string error;
    if (!CommandLine::Parse(argc, argv, g_game->options, error)) {
        std::fprintf(stderr, "unipede: %s\n", error.c_str());
        return 2;
    }
    g_game->options.content_dir = CONTENT_DIR;
    if (g_game->options.headless) {
        g_game->options.data_dir = HEADLESS_DATA_DIR;
        std::filesystem::create_directories(HEADLESS_DATA_DIR);
        unipede_start();
        return 0;
    }
    if (g_game->options.data_dir.empty())
        g_game->options.data_dir = DATA_DIR;
    MountData(g_game->options.data_dir.c_str());
    return 0;
}
