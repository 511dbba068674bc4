/*
 * Runs the files of each reader's corpus folder through the matching FuzzReaders function, as one
 * ordinary test per reader. ReplayEach hands each file's bytes to a callable and passes the
 * outcome to ExpectClean. The tests differ in that callable and in the state they set up around
 * it, such as a temporary folder or a new world for each input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Core/ContentFiles.h"
#include "Platform/Data/Resources.h"
#include "Tests/Fuzz/FuzzReaders.h"
#include "Tests/Support/FreshRun.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/TempFolder.h"

// The kept corpus of the fuzz targets (inputs that once crashed, leaked, hung or exhausted memory)
// replayed through the same readers: each must end in a load or a clean refusal.
namespace {
namespace fs = std::filesystem;

// Longer than any message about a file, shorter than the data a bad message would echo.
constexpr size_t LONGEST_ERROR = 400;

std::vector<fs::path> Corpus(const std::string& reader) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(UNIPEDE_SOURCE_DIR) / "Tests/Fuzz/corpus" / reader))
        files.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes failures appear in the same order
    // on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Read(const fs::path& file) {
    std::string text;
    EXPECT_TRUE(ContentFiles::ReadText(file, text)) << file;
    return text;
}

// An accepted outcome may still carry errors, and their length is checked too. A message of 400
// bytes passes and one of 401 fails, printed cut to the limit so the test's own output stays
// short.
void ExpectClean(const FuzzReaders::Outcome& outcome, const fs::path& file) {
    SCOPED_TRACE(file.filename().string());
    if (!outcome.accepted) {
        EXPECT_FALSE(outcome.errors.empty()) << "refused without a reason";
    }
    for (const std::string& error : outcome.errors)
        EXPECT_LE(error.size(), LONGEST_ERROR) << error.substr(0, LONGEST_ERROR);
}

template <typename Reader>
void ReplayEach(const std::string& reader, Reader read) {
    const std::vector<fs::path> files = Corpus(reader);
    // Without this an empty folder would pass with nothing replayed.
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files)
        ExpectClean(read(Read(file)), file);
}

TEST(FuzzCorpus, ScenesLoadOrAreRefusedCleanly) {
    TempFolder folder;
    const std::string scene = (folder / "scene.json").string();
    ReplayEach("Scene", [&](const std::string& data) {
        FreshRun fresh; // as the fuzz target plays each input
        Harness h;
        return FuzzReaders::Scene(h, data, scene);
    });
}

TEST(FuzzCorpus, InputScriptsReadOrAreRefusedCleanly) {
    ReplayEach("InputScript", [](const std::string& data) { return FuzzReaders::InputScript(data); });
}

TEST(FuzzCorpus, SoundDefinitionsRenderOrAreRefusedCleanly) {
    ReplayEach("Synth", [](const std::string& data) { return FuzzReaders::SynthDefinitions(data); });
}

// One folder serves all the files because the reader empties it before each one.
TEST(FuzzCorpus, PreferenceStoresKeepWhatIsSavedOrSayWhyNot) {
    TempFolder folder;
    ReplayEach("PreferenceStore", [&](const std::string& data) {
        return FuzzReaders::PreferenceStoreFile(data, folder / "data");
    });
}

TEST(FuzzCorpus, AnimatorControllersReadOrAreRefusedCleanly) {
    ReplayEach("AnimatorController",
               [](const std::string& data) { return FuzzReaders::AnimatorController(data); });
}
TEST(FuzzCorpus, LocalizationTablesReadWithShortWarnings) {
    TempFolder content;
    ReplayEach("LocalizationTable", [&](const std::string& data) {
        return FuzzReaders::LocalizationTable(data, content.Path().string());
    });
    // The reader leaves the content folder pointing at the temporary one, so it is set back for
    // the tests that run later in this process.
    Resources::SetContentFolder(UNIPEDE_SOURCE_DIR "/Content");
}
} // namespace
