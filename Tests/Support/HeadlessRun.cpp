/*
 * Runs the game binary as a child process and turns what it leaves behind into something a test
 * can query. Play builds the command line, waits for the process, then reads its log and its dump,
 * one JSON object per line, into a map keyed by frame. Object and Fields search that map and
 * return references into it, valid as long as the run itself.
 */
#include "Tests/Support/HeadlessRun.h"

#include <cstdlib>
#include <fstream>

#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextFile.h"

namespace {
// A static value, so that lookups returning a reference have something lasting to refer to when
// nothing is found.
const nlohmann::json& Null() {
    static const nlohmann::json none;
    return none;
}
} // namespace

HeadlessRun HeadlessRun::Play(const std::string& scene, const std::string& replay, int frames,
                              const std::vector<long>& dump_frames) {
    // Holds the dump, the log and the program's data until Play returns, so both files must be
    // read before then.
    TempFolder folder;
    const std::string content = std::string(UNIPEDE_SOURCE_DIR) + "/Content/";
    const std::string dump = (folder / "out.jsonl").string();
    const std::string log = (folder / "log.txt").string();
    // Frames 10 and 25 become "10,25".
    std::string chosen;
    for (long frame : dump_frames)
        chosen += (chosen.empty() ? "" : ",") + std::to_string(frame);
    const std::string command = std::string("\"") + UNIPEDE_BINARY + "\" --headless --scene \"" + content +
                                scene + "\" --input \"" + content + replay + "\" --frames " +
                                std::to_string(frames) + " --dump \"" + dump + "\" --dump-frames " + chosen +
                                " --data-dir \"" + folder.Path().string() + "\" 2>\"" + log + "\"";
    HeadlessRun run;
    const int code = std::system(command.c_str());
    run.log = ReadFile(log);
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json entry = nlohmann::json::parse(line);
        // The number is taken out first because the entry is moved from on the next line.
        const long frame = entry["frame"].get<long>();
        run.frames[frame] = std::move(entry);
    }
    // The map keeps one entry per frame, so the chosen frames must be distinct: asking for 10
    // twice gives one entry against two and ok stays false.
    run.ok = code == 0 && run.frames.size() == dump_frames.size();
    return run;
}

const nlohmann::json& HeadlessRun::Object(long frame, const std::string& path) const {
    const auto it = frames.find(frame);
    if (it == frames.end())
        return Null();
    for (const nlohmann::json& object : it->second["objects"])
        if (object["path"] == path)
            return object;
    return Null();
}

const nlohmann::json& HeadlessRun::Fields(long frame, const std::string& path,
                                          const std::string& type) const {
    const nlohmann::json& object = Object(frame, path);
    if (object.is_null())
        return Null();
    for (const nlohmann::json& component : object["components"])
        if (component["type"] == type)
            return component["fields"];
    return Null();
}
