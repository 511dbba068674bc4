#include "Platform/App/GameApp.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "Platform/App/DumpWriter.h"
#include "Platform/App/GameSession.h"
#include "Platform/App/RunHash.h"
#include "Platform/App/ScreenshotWriter.h"
#include "Platform/App/WindowedLoop.h"
#include "Platform/Core/World.h"

namespace {
constexpr int HEADLESS_DEFAULT_FRAMES = 600;

// Dumps the chosen frames, or the last one when none are chosen. A dump that cannot be written
// is said once and fails the run.
class DumpSchedule {
public:
    bool Open(const RunOptions& o, std::string& error) {
        m_frames = o.dump_frames;
        m_path = o.dump;
        m_program = o.program.name;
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
        if (chosen && !m_writer->Write(world, frame)) {
            std::fprintf(stderr, "%s: could not write the dump file %s: %s\n", m_program.c_str(),
                         m_path.c_str(), std::strerror(errno));
            m_writer.reset();
            m_failed = true;
        }
    }
    // The run's exit code: the world's, or 2 when the dump could not be written.
    int ExitCode(int world_code) const { return m_failed ? 2 : world_code; }

private:
    std::vector<long> m_frames;
    std::string m_path;
    std::string m_program;
    std::unique_ptr<DumpWriter> m_writer;
    bool m_failed = false;
};

int RunHeadless(World& world, const RunOptions& o, DumpSchedule& dumps) {
    const int frames = o.frames > 0 ? o.frames : HEADLESS_DEFAULT_FRAMES;
    const bool screenshot = !o.screenshot.empty();
    RunHash hash(world.ActiveSceneIndex());
    for (long frame = 0; frame < frames; ++frame) {
        // Only the frame that is written is drawn (a run that quits early draws its last at the end).
        if (screenshot)
            world.SetRendering(frame + 1 == frames);
        world.Frame(o.dt);
        const bool last = frame + 1 == frames || world.QuitRequested();
        if (screenshot && last && !ScreenshotWriter::Write(world, o, o.screenshot))
            return 2;
        dumps.AfterFrame(world, frame, last);
        if (o.hash)
            hash.AfterFrame(world);
        if (world.QuitRequested())
            break;
    }
    if (o.hash)
        std::printf("%s\n", hash.Report().c_str());
    return dumps.ExitCode(world.ExitCode());
}
} // namespace

// The working directory wins if it holds the scene list; otherwise the source tree path compiled
// into the program is used.
std::string GameApp::DefaultContentDir() {
    if (std::filesystem::exists("Content/scenes.json"))
        return "Content";
    return std::string(UNIPEDE_SOURCE_DIR) + "/Content";
}

std::optional<int> GameApp::Parse(int argc, const char* const* argv, RunOptions& options) {
    std::string error;
    if (!CommandLine::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n", options.program.name.c_str(), error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Help(options.program).c_str(), stdout);
        return 0;
    }
    if (options.content_dir.empty())
        options.content_dir = DefaultContentDir();
    return std::nullopt;
}

int GameApp::Main(int argc, const char* const* argv, const ProgramIdentity& program,
                  const ModuleList& modules) {
    RunOptions options;
    options.program = program;
    if (const std::optional<int> exit_code = Parse(argc, argv, options))
        return *exit_code;
    return Run(options, modules);
}

int GameApp::Run(const RunOptions& given, const ModuleList& modules) {
    RunOptions o = given;
    if (o.content_dir.empty())
        o.content_dir = DefaultContentDir();
    // A screenshot run is headless too: no window, no audio device, the fixed frame delta.
    const bool headless = o.headless || !o.screenshot.empty();
    o.headless = headless;
    // No display: say so before sound, services or the scene start and print lines of their own.
    if (!headless && !WindowedLoop::DisplayAvailable(o.program))
        return 2;
    DumpSchedule dumps;
    std::string error;
    if (!dumps.Open(o, error)) {
        std::fprintf(stderr, "%s: %s\n", o.program.name.c_str(), error.c_str());
        return 2;
    }
    GameSession session(o, modules);
    if (!session.Start())
        return 2;
    World& world = session.world();
    if (headless)
        return RunHeadless(world, o, dumps);
    const int code = WindowedLoop::Run(world, o, session.script(),
                                       [&](long frame, bool last) { dumps.AfterFrame(world, frame, last); });
    return dumps.ExitCode(code);
}
