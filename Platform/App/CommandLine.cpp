/*
 * Turns the argument list into run options, turns those into the settings the modules get, and
 * builds the help text. Parsing goes left to right and stops at the first bad argument with its
 * reason; options read before it are already stored, so the result is meaningful only on success.
 * The check that spans several options waits until the loop is over, since they may come in any
 * order.
 */
#include "Platform/App/CommandLine.h"

#include <cstring>
#include <sstream>

#include "Platform/Core/Toolchain.h"

namespace {
// Succeeds only if the number takes up the whole text: "12x" stops at the x and fails. On failure
// out may already hold the part that was read.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = Toolchain::FromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Appends to out instead of replacing it, so frames from a repeated option add up, in the order
// given. An empty item, as in "0,,60", fails as no number, but a closing comma yields no further
// item from getline.
bool ParseFrames(const std::string& text, std::vector<long>& out) {
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        long frame = 0;
        if (!ParseNumber(item, frame) || frame < 0)
            return false;
        out.push_back(frame);
    }
    return !out.empty();
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is no
// whole number. Both sides must lie in 1 to 16384.
bool ParseScreen(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string::npos && ParseNumber(text.substr(0, x), width) &&
           ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0 && width <= 16384 &&
           height <= 16384;
}
} // namespace

namespace CommandLine {

// The caller passes error empty: several options keep a message that value() has left there and
// put in their own only when error is still empty, so old text would be reported in its place. A
// repeated option overwrites its earlier value, except for the dump frames.
bool Parse(int argc, const char* const* argv, RunOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so "--scene
        // --headless" asks for a scene called --headless.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad argument after this one still makes the call fail.
            o.help = true;
        } else if (arg == "--timings") {
            o.timings = true;
        } else if (arg == "--hash") {
            o.hash = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--stats") {
            o.show_stats = true;
        } else if (arg == "--scene") {
            if (!value(o.scene))
                return false;
        } else if (arg == "--frames") {
            // No value below 1 passes, which leaves -1 to mean that the option was not given.
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 1)
                return error = error.empty() ? "--frames takes a whole number of at least 1" : error, false;
        } else if (arg == "--dt") {
            // Written as !(dt > 0) so that NaN is refused too, for which dt <= 0 would be false; 1
            // itself is allowed.
            if (!value(v) || !ParseNumber(v, o.dt) || !(o.dt > 0.0f) || o.dt > 1.0f)
                return error = error.empty() ? "--dt takes seconds between 0 and 1" : error, false;
        } else if (arg == "--input") {
            if (!value(o.input))
                return false;
        } else if (arg == "--map") {
            if (!value(o.map))
                return false;
        } else if (arg == "--record") {
            if (!value(o.record))
                return false;
        } else if (arg == "--dump") {
            if (!value(o.dump))
                return false;
        } else if (arg == "--dump-frames") {
            if (!value(v) || !ParseFrames(v, o.dump_frames))
                return error = error.empty() ? "--dump-frames takes frame numbers like 0,60,120" : error,
                       false;
        } else if (arg == "--screen") {
            if (!value(v) || !ParseScreen(v, o.screen_width, o.screen_height))
                return error = error.empty() ? "--screen takes WIDTHxHEIGHT, like 1280x720" : error, false;
        } else if (arg == "--data-dir") {
            if (!value(o.data_dir))
                return false;
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!value(v) || !ParseNumber(v, seed))
                return error = error.empty() ? "--seed takes a whole number" : error, false;
            o.seed = seed;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot))
                return false;
        } else if (arg == "--content") {
            if (!value(o.content_dir))
                return false;
        } else if (arg == "--ad-failure") {
            if (!value(o.ad_failure))
                return false;
            // An empty argument is refused too, so after success the field is empty only if the
            // option was absent.
            if (o.ad_failure != "init" && o.ad_failure != "load" && o.ad_failure != "show") {
                error = "--ad-failure takes init, load or show";
                return false;
            }
        } else if (arg == "--lang") {
            if (!value(v))
                return false;
            o.lang = SystemLanguageFromName(v);
            if (!o.lang) {
                error = "--lang takes a language's English name, like French or Portuguese";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    if (!o.record.empty() && (o.headless || !o.screenshot.empty())) {
        error = "--record works in a window only";
        return false;
    }
    return true;
}

// The raw strings print their line breaks as typed. The program's tool options land directly
// before the --stats row, so that text, unless empty, has to bring its own indentation and a final
// newline.
std::string Help(const ProgramIdentity& program) {
    return "Usage: " + program.name + " [options]\n\n" + program.about + R"(
Options:
  --scene INDEX|FILE   scene to open: an index of Content/scenes.json or a scene file
  --headless           run without a window, audio device or clock (fixed frame delta)
  --frames N           run N frames, then exit (headless default: 600)
  --dt SECONDS         headless frame delta (default 1/60)
  --input FILE         input script: "FRAME touch began|moved|stationary|ended|cancelled X Y"
                       or "FRAME key NAME down|up", one event a line, # comments
  --record FILE        in a window: write the session's touches and keys to FILE as an
                       input script, stepping by the headless frame delta so that it
                       replays headless to the same result
  --dump FILE          write the world as JSON lines at the end of chosen frames
  --dump-frames N,M    frames to dump (default: the last frame)
  --screen WxH         screen size in pixels (default 1280x720)
  --data-dir DIR       folder of the saved data (preferences.sqlite) and the analytics
                       file (analytics.jsonl). Default in a window: the user's preference
                       folder for )" +
           program.title + R"(. Default headless or with --screenshot: none;
                       saved data lives in memory for the run and no analytics are kept
  --seed N             seed of the random source
  --screenshot FILE    render the last frame off-screen (no display needed) and
                       write it as a PNG image
  --content DIR        content folder (default: the Content folder of the source tree)
  --ad-failure STEP    make the house advert fail at init, load or show
  --lang NAME          the device language to report, by its English name (French,
                       Portuguese, Japanese, ...); default: the system's preferred locale
)" + program.tool_options +
           R"(  --stats              show the frame time and physics time in the top-left corner
                       (F3 shows and hides them in any run)
  --hash               headless: at the end print the frames, the scene and the frame it
                       was first loaded, and the hash of every frame's world folded as the
                       replays' golden hashes are
  --timings            log how long after start the window's first frame was presented
  -h, --help           this text

Exit codes: 0 on a normal end, 2 on bad arguments or bad scene data (reason on stderr).
)";
}
} // namespace CommandLine

// An off-screen run is not an option of its own but follows from a screenshot file being named. An
// empty language means that none was chosen on the command line.
ModuleSettings CommandLine::ModuleSettingsOf(const RunOptions& o) {
    // Designated initializers must keep the order in which ModuleSettings declares its members, or
    // this doesn't compile.
    return {.content_dir = o.content_dir,
            .headless = o.headless,
            .offscreen = !o.screenshot.empty(),
            .screen_width = o.screen_width,
            .screen_height = o.screen_height,
            .data_dir = o.data_dir,
            .ad_failure = o.ad_failure,
            .language = o.lang ? std::string(SystemLanguageName(*o.lang)) : std::string(),
            .show_stats = o.show_stats,
            .program = o.program};
}
