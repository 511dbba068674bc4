/*
 * Turns a folder of JSON sound definitions into clips, by one of two routes. The eager route
 * parses whole files into jobs, prepares a clip for each and hands on those that worked. The lazy
 * route outlines a file, registers a maker per clip name and parses a clip's text when its maker
 * is called; a file that resists outlining falls back to the eager route. On both, a map from name
 * to file lets the first user of a name keep it, and errors are logged while the rest carries on.
 */
#include "Platform/Audio/AudioLibrary.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/SynthParser.h"
#include "Platform/Audio/Synthesizer.h"
#include "Platform/Core/ContentFiles.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/TextExcerpt.h"
#include "Platform/Data/JsonOutline.h"

namespace fs = std::filesystem;

namespace {
constexpr unsigned MOST_RENDER_THREADS = 4;

// A definition to render, the file it came from, and what the render gave.
struct Job {
    ClipDefinition definition;
    std::string file;
    std::shared_ptr<AudioClip> clip;
    std::string error;
};

void Refuse(const std::string& file, const std::string& reason) {
    Log::Error("Audio: " + file + ": " + reason);
}

bool ReadFile(const fs::path& path, std::string& text) {
    if (ContentFiles::ReadText(path, text))
        return true;
    Refuse(path.string(), "cannot be read");
    return false;
}

// The definitions of text whose names are still free; everything else is logged.
void CollectJobs(const std::string& file, std::string_view text, std::map<std::string, std::string>& names,
                 std::vector<Job>& jobs) {
    // Errors and clips can come from the same text: the bad parts are logged and the good ones
    // still become jobs.
    SynthParseResult parsed = SynthParser::Parse(text);
    for (const std::string& error : parsed.errors)
        Refuse(file, error);
    for (ClipDefinition& definition : parsed.clips) {
        // An existing entry is left as it is, so on a clash first->second is the file that took
        // the name.
        auto [first, fresh] = names.emplace(definition.name, file);
        if (fresh)
            jobs.push_back({std::move(definition), file, nullptr, ""});
        else
            Refuse(file, "clip '" + TextExcerpt::Of(definition.name) + "': the name is taken by a clip of " +
                             first->second);
    }
}

// The clips' lengths at once, their samples on first use; the log is left to the caller.
void PrepareAll(std::vector<Job>& jobs) {
    for (Job& job : jobs)
        job.clip = Synthesizer::Prepare(job.definition, job.error);
}

// The prepared clips; the failed ones are logged.
std::vector<std::shared_ptr<AudioClip>> Prepared(std::vector<Job>& jobs) {
    PrepareAll(jobs);
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (Job& job : jobs) {
        if (job.clip)
            clips.push_back(std::move(job.clip));
        else
            Refuse(job.file, "clip '" + TextExcerpt::Of(job.definition.name) + "': " + job.error);
    }
    return clips;
}

// A file read a clip at a time: the text of its shared instruments and of each clip by name.
struct Outline {
    // An empty object, so that MakeClip still builds valid JSON for a file without instruments.
    // The views point into the file's text, which must outlive them.
    std::string_view instruments = "{}";
    std::vector<std::pair<std::string_view, std::string_view>> clips;
};

// Nothing when the file is not plainly a list of named clips: it is then read whole, for its errors.
std::optional<Outline> OutlineOf(std::string_view text) {
    const auto members = JsonOutline::Members(text);
    if (!members)
        return std::nullopt;
    Outline outline;
    std::optional<std::vector<std::string_view>> clips;
    // A key other than these two, or a second clips list, gives up the outline.
    for (const JsonOutline::Member& member : *members) {
        if (member.key == "instruments")
            outline.instruments = member.value;
        else if (member.key == "clips" && !clips)
            clips = JsonOutline::Elements(member.value);
        else
            return std::nullopt;
    }
    // A missing or unreadable list passes through here as empty and is caught after the loop; a
    // list that is really empty yields an outline with no clips.
    for (std::string_view clip : clips.value_or(std::vector<std::string_view>())) {
        const auto fields = JsonOutline::Members(clip);
        std::optional<std::string_view> name;
        for (const JsonOutline::Member& field : fields.value_or(std::vector<JsonOutline::Member>()))
            if (field.key == "name")
                name = JsonOutline::PlainString(field.value);
        // One clip whose name cannot be picked out this way makes the whole file unfit for lazy
        // reading.
        if (!name || name->empty())
            return std::nullopt;
        outline.clips.emplace_back(*name, clip);
    }
    if (!clips)
        return std::nullopt;
    return outline;
}

// One clip of a file, read when it is first found.
std::shared_ptr<AudioClip> MakeClip(const std::string& file, std::string_view instruments,
                                    std::string_view clip) {
    // Wraps the clip as a small file of its own, such as {"instruments": {}, "clips": [{"name":
    // "jump"}]}, so that the ordinary parser and its checks apply.
    std::string text = "{\"instruments\": ";
    text.append(instruments).append(", \"clips\": [").append(clip).append("]}");
    std::map<std::string, std::string> names;
    std::vector<Job> jobs;
    CollectJobs(file, text, names, jobs);
    std::vector<std::shared_ptr<AudioClip>> made = Prepared(jobs);
    return made.empty() ? nullptr : made.front();
}

// Renders are independent and deterministic, so they share out over a few threads.
void RenderAll(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    std::atomic<size_t> next{0};
    auto work = [&clips, &next] {
        // Taking the next index is atomic, so no two threads draw the same clip, and a thread held
        // up by a long one does not hold back the others.
        for (size_t i = next++; i < clips.size(); i = next++)
            clips[i]->Samples();
    };
    // The count includes the calling thread, hence the loop from 1: with 8 cores and 3 clips it is
    // 3, so two threads are started. hardware_concurrency may report 0, which is raised to 1; no
    // clips gives 0 and no threads.
    const unsigned helpers = std::min({std::max(std::thread::hardware_concurrency(), 1u), MOST_RENDER_THREADS,
                                       static_cast<unsigned>(clips.size())});
    std::vector<std::thread> threads;
    try {
        for (unsigned i = 1; i < helpers; ++i)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones running, and this one, do the rest.
    }
    work();
    // Needed after a failed start too: destroying a thread that is still joinable ends the
    // program.
    for (std::thread& thread : threads)
        thread.join();
}
} // namespace

std::vector<std::shared_ptr<AudioClip>> AudioLibrary::RenderDirectory(const std::string& directory) {
    std::vector<std::shared_ptr<AudioClip>> clips = PrepareDirectory(directory);
    RenderAll(clips);
    return clips;
}

std::vector<std::shared_ptr<AudioClip>> AudioLibrary::PrepareDirectory(const std::string& directory) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    if (!fs::is_directory(directory)) {
        Log::Warning("Audio: no sound folder at " + directory + "; the game has no sounds");
        return clips;
    }
    std::map<std::string, std::string> names;
    std::vector<Job> jobs;
    for (const fs::path& file : ContentFiles::JsonFilesIn(directory))
        if (std::string text; ReadFile(file, text))
            CollectJobs(file.string(), text, names, jobs);
    return Prepared(jobs);
}

void AudioLibrary::ServeDirectory(const std::string& directory,
                                  std::function<void(const std::shared_ptr<AudioClip>&)> made) {
    if (!fs::is_directory(directory)) {
        Log::Warning("Audio: no sound folder at " + directory + "; the game has no sounds");
        return;
    }
    std::map<std::string, std::string> names;
    for (const fs::path& path : ContentFiles::JsonFilesIn(directory)) {
        // Shared ownership keeps the characters at one address while makers exist; a copy of the
        // string in each maker would leave its views pointing at the old text.
        auto text = std::make_shared<std::string>();
        if (!ReadFile(path, *text))
            continue;
        const std::string file = path.string();
        const std::optional<Outline> outline = OutlineOf(*text);
        if (!outline) {
            std::vector<Job> jobs;
            CollectJobs(file, *text, names, jobs);
            for (const std::shared_ptr<AudioClip>& clip : Prepared(jobs)) {
                made(clip);
                AssetLibrary::Add(AudioClip::ASSET_TYPE, clip);
            }
            continue;
        }
        for (const auto& [name, clip] : outline->clips) {
            // The name is claimed before its definition is read. If that later proves bad, a
            // second clip of the name has still been refused.
            auto [first, fresh] = names.emplace(name, file);
            if (!fresh) {
                Refuse(file, "clip '" + TextExcerpt::Of(name) + "': the name is taken by a clip of " +
                                 first->second);
                continue;
            }
            // The maker holds the file's text, which its views point into.
            AssetLibrary::AddLazy(AudioClip::ASSET_TYPE, name,
                                  [file, text, instruments = outline->instruments, clip = clip, made] {
                                      std::shared_ptr<AudioClip> audio = MakeClip(file, instruments, clip);
                                      // A bad definition has been logged by now; the maker returns
                                      // null and made is not called.
                                      if (audio)
                                          made(audio);
                                      return audio;
                                  });
        }
    }
}

int AudioLibrary::LoadDirectory(const std::string& directory) {
    std::vector<std::shared_ptr<AudioClip>> clips = PrepareDirectory(directory);
    for (std::shared_ptr<AudioClip>& clip : clips)
        AssetLibrary::Add(AudioClip::ASSET_TYPE, std::move(clip));
    // Moving the pointers out leaves the vector's size unchanged, so this still counts the clips.
    return static_cast<int>(clips.size());
}
