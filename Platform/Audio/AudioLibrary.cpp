#include "Platform/Audio/AudioLibrary.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/SynthParser.h"
#include "Platform/Audio/Synthesizer.h"
#include "Platform/Core/ContentFiles.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/TextExcerpt.h"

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

// The file's good definitions whose names are still free; everything else is logged.
void CollectJobs(const fs::path& path, std::map<std::string, std::string>& names, std::vector<Job>& jobs) {
    const std::string file = path.string();
    std::string text;
    if (!ContentFiles::ReadText(path, text)) {
        Refuse(file, "cannot be read");
        return;
    }
    SynthParseResult parsed = SynthParser::Parse(text);
    for (const std::string& error : parsed.errors)
        Refuse(file, error);
    for (ClipDefinition& definition : parsed.clips) {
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

// Renders are independent and deterministic, so they share out over a few threads.
void RenderAll(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    std::atomic<size_t> next{0};
    auto work = [&clips, &next] {
        for (size_t i = next++; i < clips.size(); i = next++)
            clips[i]->Samples();
    };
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
        CollectJobs(file, names, jobs);
    PrepareAll(jobs);
    for (Job& job : jobs) {
        if (job.clip)
            clips.push_back(std::move(job.clip));
        else
            Refuse(job.file, "clip '" + TextExcerpt::Of(job.definition.name) + "': " + job.error);
    }
    return clips;
}

int AudioLibrary::LoadDirectory(const std::string& directory) {
    std::vector<std::shared_ptr<AudioClip>> clips = PrepareDirectory(directory);
    for (std::shared_ptr<AudioClip>& clip : clips)
        AssetLibrary::Add(AudioClip::ASSET_TYPE, std::move(clip));
    return static_cast<int>(clips.size());
}
