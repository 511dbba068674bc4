/*
 * Feeds raw bytes to one reader at a time and reports the result as an Outcome. Readers that work
 * on files get the bytes written to disk first. Each function goes on to use what was read, by
 * playing, applying, rendering, sampling or saving, so that trouble which parsing alone would not
 * show also surfaces. Several of them change state shared by the whole process, such as the input,
 * the current preference store or the content folder, so calls must not overlap.
 */
#include "Tests/Fuzz/FuzzReaders.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/AnimatorControllerReader.h"
#include "Platform/App/DumpWriter.h"
#include "Platform/App/InputScript.h"
#include "Platform/App/TouchDelivery.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/SynthParser.h"
#include "Platform/Audio/Synthesizer.h"
#include "Platform/Data/Resources.h"
#include "Platform/Input/Input.h"
#include "Platform/Services/DeviceLanguage.h"
#include "Platform/Services/SqlitePreferenceStore.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/LogCapture.h"

namespace {
// A loaded scene is played for five seconds, long enough for its sequences, contacts and kicks.
constexpr int PLAYED_FRAMES = 300;
constexpr int FRAMES_A_KICK = 60;

// A drag from the screen's centre and a release every second, counted from frame first.
std::string Kicks(long first) {
    std::string script;
    // Only whole kicks are scheduled. With 300 frames and 60 a kick they begin at first, first +
    // 60 and so on to first + 240, five in all, and the last finger lifts at first + 260.
    for (long frame = first; frame + FRAMES_A_KICK <= first + PLAYED_FRAMES; frame += FRAMES_A_KICK) {
        script += std::to_string(frame) + " touch began 640 360\n";
        script += std::to_string(frame + 10) + " touch moved 560 300\n";
        script += std::to_string(frame + 20) + " touch ended 560 300\n";
    }
    return script;
}
} // namespace

namespace FuzzReaders {

Outcome Scene(Harness& h, std::string_view data, const std::string& file) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the scene loader opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(data.data(), static_cast<std::streamsize>(data.size()));
    h.log().Clear();
    Outcome outcome;
    outcome.accepted = h.world().LoadSceneFileNow(file);
    if (outcome.accepted) {
        h.SetInput(Kicks(h.Frame() + 1));
        h.Step(PLAYED_FRAMES);
        // The snapshot is discarded; it is taken to run the dump code over whatever world the
        // bytes produced.
        DumpWriter::Snapshot(h.world(), h.Frame());
    }
    // Errors are collected for a loaded scene too, so an accepted outcome can still list what went
    // wrong while loading or playing.
    outcome.errors = h.log().Texts(LogLevel::Error);
    h.log().Clear();
    return outcome;
}

Outcome InputScript(std::string_view data) {
    ::InputScript script;
    std::string error;
    Outcome outcome;
    outcome.accepted = script.Parse(std::string(data), "fuzz.txt", error);
    if (!outcome.accepted) {
        outcome.errors.push_back(error);
        return outcome;
    }
    // The set merges events that share a frame into one Apply call and puts the frames in
    // ascending order. Walking it instead of counting frames keeps a script with one event at
    // frame 1,000,000,000 as quick as one at frame 1.
    std::set<long> frames;
    for (const ::InputScript::Event& event : script.Events())
        frames.insert(event.frame);
    for (long frame : frames)
        TouchDelivery::Deliver(script.Apply(frame));
    // A script may end with a finger or key still down, which must not carry over into the next
    // input.
    Input::Reset();
    return outcome;
}

Outcome SynthDefinitions(std::string_view data) {
    SynthParseResult parsed = SynthParser::Parse(data);
    Outcome outcome{true, parsed.errors};
    for (const ClipDefinition& clip : parsed.clips) {
        std::string error;
        if (!Synthesizer::Render(clip, error))
            outcome.errors.push_back(error);
    }
    // Parse and render errors count alike: a file with two good clips and one bad definition has
    // both clips rendered but is still refused.
    outcome.accepted = outcome.errors.empty();
    return outcome;
}

Outcome AnimatorController(std::string_view data) {
    Outcome outcome;
    std::shared_ptr<::AnimatorController> controller =
        AnimatorControllerReader::Read(std::string(data), "Fuzz", "fuzz.json", outcome.errors);
    outcome.accepted = controller != nullptr;
    if (!controller)
        return outcome;
    // The sampled values are dropped; the calls only have to survive. The times run from the very
    // start to 10,000 seconds, far beyond an ordinary clip's length.
    for (const AnimatorState& state : controller->states)
        for (double seconds : {0.0, 0.5, 1.0, 7.25, 1e4}) {
            const float time = state.ClipTime(seconds);
            for (const AnimationTrack& track : state.tracks)
                track.Evaluate(time);
        }
    return outcome;
}
Outcome LocalizationTable(std::string_view data, const std::string& content_folder) {
    const std::filesystem::path folder = std::filesystem::path(content_folder) / "text";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Localization.csv", std::ios::binary | std::ios::trunc)
        .write(data.data(), static_cast<std::streamsize>(data.size()));
    Resources::SetContentFolder(content_folder);
    // A fixed language keeps the outcome independent of the machine's own setting.
    DeviceLanguage::SetOverride(SystemLanguage::English);
    LogCapture log;
    // The first lookup reads the table into all seven languages' tables.
    LocalizationManager::Reset();
    LocalizationManager::GetLocalizedValue("");
    // Drops the tables just read, so that later lookups do not answer from the fuzzed data.
    LocalizationManager::Reset();
    // Any bytes count as an accepted table, so problems show up only as warnings.
    return {true, log.Texts(LogLevel::Warning)};
}

namespace {
void EmptyFolder(const std::filesystem::path& folder) {
    // The error_code overloads report failure without throwing, and a folder that does not exist
    // yet is no error.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
}

// The values are ignored; each read makes the store fetch a setting from a file of arbitrary
// content.
void ReadEverySetting() {
    PlayerData::HighestLevel();
    PlayerData::CurrentCheckpointLevel();
    PlayerData::IsMusicEnabled();
    PlayerData::IsLanguageSelected();
    PlayerData::CurrentLanguage();
}
} // namespace

Outcome PreferenceStoreFile(std::string_view data, const std::filesystem::path& folder) {
    constexpr int32_t SAVED_LEVEL = 7;
    EmptyFolder(folder);
    std::ofstream(folder / SqlitePreferenceStore::FILE_NAME, std::ios::binary)
        .write(data.data(), static_cast<std::streamsize>(data.size()));
    // Capturing starts before the store is opened, so the reason for a failed opening is among the
    // errors.
    LogCapture log;
    std::unique_ptr<PreferenceStore> previous =
        PreferenceStore::SetCurrent(SqlitePreferenceStore::Open(folder));
    ReadEverySetting();
    PlayerData::SetHighestLevel(SAVED_LEVEL);
    PlayerData::SetCurrentLanguage("Dutch");
    // The first store must be gone before the second opens, so that the values checked below come
    // from the file and not from the first store's memory.
    PreferenceStore::SetCurrent(nullptr); // closes the file
    PreferenceStore::SetCurrent(SqlitePreferenceStore::Open(folder));
    ReadEverySetting();
    Outcome outcome;
    outcome.accepted = PlayerData::HighestLevel() == SAVED_LEVEL && PlayerData::CurrentLanguage() == "Dutch";
    // The caller's store is put back before the errors are gathered, so anything logged while the
    // second store closes is included.
    PreferenceStore::SetCurrent(std::move(previous));
    outcome.errors = log.Texts(LogLevel::Error);
    return outcome;
}
} // namespace FuzzReaders
