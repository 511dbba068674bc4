/*
 * Checks how the platform's services are set up and taken down around a run. Harness tests look at
 * the services that are current while a harness lives and after it is gone, and inject advert
 * failures; the last two tests start the built program through the shell and judge it by its exit
 * status and the files it leaves. Since the current services are shared by the whole process, a
 * test that installs a store itself puts the previous one back. Data on disk is read after the run
 * has ended, because stopping is what writes the analytics file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>

#include "Platform/Core/Time.h"
#include "Platform/Services/AdvertisingSdk.h"
#include "Platform/Services/LocalAnalyticsService.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/SqlitePreferenceStore.h"
#include "Scripts/Ads/AdManager.h"
#include "Scripts/Analytics/GameEvents.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextFile.h"

namespace {
constexpr const char* SERVICES_SCENE = R"({"objects": [{"prefab": "Services"}]})";

RunOptions WithDataDir(const std::filesystem::path& folder) {
    RunOptions options;
    options.data_dir = folder.string();
    return options;
}

// Gives an empty text when the file is missing or empty.
std::string LastLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line, last;
    while (std::getline(file, line))
        last = line;
    return last;
}

// The tables of a database file, opened read-only with SQLite itself.
std::vector<std::string> Tables(const std::filesystem::path& path) {
    std::vector<std::string> tables;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement,
                           nullptr);
        // The statement stays null when preparing it fails, which skips the loop; finalizing a
        // null statement does nothing.
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    // A failed open can still hand back a handle, so closing is done on both paths; closing null
    // does nothing.
    sqlite3_close(db);
    return tables;
}

TEST(ServicesModule, HeadlessWithoutADataFolderKeepsEverythingInMemory) {
    Harness h;
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&PreferenceStore::Current()), nullptr);
    auto* analytics = dynamic_cast<LocalAnalyticsService*>(&AnalyticsService::Current());
    ASSERT_NE(analytics, nullptr);
    EXPECT_TRUE(analytics->FilePath().empty());
}

TEST(ServicesModule, ADataFolderHoldsTheStoreAndTheAnalyticsFileWrittenAtStop) {
    TempFolder folder;
    {
        // The inner block ends the harness before the files are read, so that the analytics have
        // been written and the store can be opened again.
        Harness h(WithDataDir(folder.Path()));
        ASSERT_TRUE(h.LoadText(SERVICES_SCENE)) << h.log().Dump();
        PlayerData::SetHighestLevel(6);
        h.Step(60); // the analytics start-up answers after half a second
        GameEvents::SendLevelStartedEvent(6);
    }
    const std::string analytics = ReadFile(folder / LocalAnalyticsService::FILE_NAME);
    EXPECT_NE(analytics.find("\"levelStarted\""), std::string::npos) << analytics;
    EXPECT_NE(analytics.find("\"production\""), std::string::npos) << analytics;

    // PlayerData reads through the current store, so a newly opened one on the same folder is
    // installed to show that the 6 reached the disk.
    std::unique_ptr<PreferenceStore> previous =
        PreferenceStore::SetCurrent(SqlitePreferenceStore::Open(folder.Path()));
    EXPECT_EQ(PlayerData::HighestLevel(), 6);
    PreferenceStore::SetCurrent(std::move(previous));
}

TEST(ServicesModule, StoppingPutsBackTheServicesThatWereCurrent) {
    // Plain addresses are enough here: the test asks for the very same objects, not equal ones.
    PreferenceStore* store = &PreferenceStore::Current();
    AnalyticsService* analytics = &AnalyticsService::Current();
    AdvertisingSdk* advertising = &AdvertisingSdk::Current();
    {
        Harness h;
        EXPECT_NE(&PreferenceStore::Current(), store);
    }
    EXPECT_EQ(&PreferenceStore::Current(), store);
    EXPECT_EQ(&AnalyticsService::Current(), analytics);
    EXPECT_EQ(&AdvertisingSdk::Current(), advertising);
}

// One advert failure and what should follow. A time scale of 0 means that the shown advert has
// paused the game; 1 means that the game runs on.
struct FailureCase {
    const char* ad_failure;
    bool initialized;
    float time_scale_after_show; // the frame after
};

TEST(ServicesModule, TheInjectedAdvertFailureReachesTheHouseSdk) {
    const FailureCase cases[] = {
        {"", true, 0.0f}, {"init", false, 1.0f}, {"load", true, 1.0f}, {"show", true, 1.0f}};
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.ad_failure);
        RunOptions options;
        options.ad_failure = c.ad_failure;
        Harness h(options);
        ASSERT_TRUE(h.LoadText(SERVICES_SCENE));
        // Twelve steps of 0.25 s give 3 s of game time.
        h.Step(12, 0.25f); // initialization and the first load
        EXPECT_EQ(AdvertisingSdk::Current().IsInitialized(), c.initialized);
        AdManager::Instance()->ShowInterstitial();
        h.Step();
        EXPECT_EQ(Time::TimeScale(), c.time_scale_after_show);
    }
}

// The real program, headless, on the first scene of the list.
TEST(ServicesModule, TheProgramLeavesItsStoreAndStartsItsServicesInTheDataFolder) {
    TempFolder folder;
    const std::filesystem::path dump = folder / "dump.jsonl";
    const std::string command = std::string(UNIPEDE_BINARY) +
                                " --headless --scene 0 --frames 300 --data-dir " + folder.Path().string() +
                                " --dump " + dump.string() + " 2> " + (folder / "stderr.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(folder / "stderr.txt");

    EXPECT_EQ(Tables(folder / SqlitePreferenceStore::FILE_NAME), std::vector<std::string>{"preferences"});
    const nlohmann::json frame = nlohmann::json::parse(LastLine(dump));
    EXPECT_EQ(frame["analyticsInitialized"], true);
    // Starts false, so a frame without an AdManager fails the test too.
    bool advert_manager_initialized = false;
    for (const auto& object : frame["objects"])
        for (const auto& component : object["components"])
            if (component["type"] == "AdManager")
                advert_manager_initialized = component["fields"]["is_initialized"];
    EXPECT_TRUE(advert_manager_initialized);
}

TEST(ServicesModule, ARunCutShortDuringTheAnalyticsStartUpEndsWithoutAnError) {
    TempFolder folder;
    const std::filesystem::path errors = folder / "stderr.txt";
    // One frame is all the run gets, so it stops while the analytics start-up is still waiting for
    // its answer.
    const std::string command =
        std::string(UNIPEDE_BINARY) + " --headless --scene 1 --frames 1 2> " + errors.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(errors);
    EXPECT_EQ(ReadFile(errors).find("[error]"), std::string::npos) << ReadFile(errors);
}
} // namespace
