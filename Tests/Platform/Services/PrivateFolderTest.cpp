/*
 * Runs the preference store and the analytics file through one check: the folders they create for
 * their data carry mode 0700, and a folder that was already there keeps its own mode. Each writer
 * gets a fresh temporary tree in which two levels are missing.
 */
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Platform/Services/AnalyticsFile.h"
#include "Platform/Services/SqlitePreferenceStore.h"
#include "Tests/Support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

// Gives 0 when stat fails, which matches none of the modes expected below.
unsigned ModeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

struct Writer {
    const char* name;
    // Writes the game's data into folder, creating it.
    std::function<void(const fs::path& folder)> write;
};

const Writer WRITERS[] = {
    {"PreferenceStore",
     [](const fs::path& folder) { SqlitePreferenceStore::Open(folder)->SetInt("key", 1); }},
    {"AnalyticsFile",
     [](const fs::path& folder) { AnalyticsFile(folder / "analytics.jsonl").Append("{}\n"); }},
};

TEST(PrivateFolder, EveryFolderTheGameMakesForItsDataIsTheUsersAloneWhateverTheUmaskAndOthersKeepTheirModes) {
    for (const Writer& writer : WRITERS) {
        SCOPED_TRACE(writer.name);
        TempFolder temp;
        fs::create_directory(temp / "shared");
        fs::permissions(temp / "shared", fs::perms(0755));
        const fs::path data = temp / "shared" / "unipede" / "saves";
        // With a umask of 0 no permission bits are masked out, so the 0700 must come from the
        // writer itself.
        const mode_t previous = ::umask(0);
        writer.write(data);
        ::umask(previous);
        EXPECT_EQ(ModeOf(temp / "shared"), 0755u);
        EXPECT_EQ(ModeOf(temp / "shared" / "unipede"), 0700u);
        EXPECT_EQ(ModeOf(data), 0700u);
        EXPECT_FALSE(fs::is_empty(data));
    }
}
} // namespace
