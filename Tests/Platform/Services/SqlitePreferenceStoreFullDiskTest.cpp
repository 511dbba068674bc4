/*
 * Fills a simulated disk in the middle of a session and checks both sides of the switch: the open
 * store goes on with its values in memory, and the file keeps what was saved before. The second
 * opening, after the first store is gone, shows which values reached the file.
 */
#include <gtest/gtest.h>

#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/SqlitePreferenceStore.h"
#include "Tests/Support/FullDiskVfs.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace {
TEST(SqlitePreferenceStoreFullDisk, GoesOnInMemoryWithOneWarningAndLosesNothingSavedBefore) {
    TempFolder folder;
    // In place before the store opens, because SQLite ties a connection to its file layer at
    // opening.
    FullDiskVfs disk;
    {
        auto store = SqlitePreferenceStore::Open(folder.Path());
        ASSERT_EQ(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
        store->SetInt("level", 3);
        store->SetString("name", "ball");

        LogCapture log;
        disk.SetFull(true);
        store->SetInt("level", 4);
        store->SetInt("gems", 7);
        store->SetString("name", "unipede");
        EXPECT_EQ(store->GetInt("level"), 4);
        EXPECT_EQ(store->GetInt("gems"), 7);
        EXPECT_EQ(store->GetString("name"), "unipede");
        // Three writes came after the disk filled, yet the log holds one line.
        ASSERT_EQ(log.Lines().size(), 1u) << log.Dump();
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("kept in memory"), std::string::npos) << log.Dump();
        EXPECT_NE(log.Lines()[0].text.find("full"), std::string::npos) << log.Dump();

        // Erasing in memory leaves the file alone too.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("level"));
        disk.SetFull(false);
        store->SetInt("after", 1); // the session stays in memory once the disk has failed it
    }
    LogCapture log;
    auto reopened = SqlitePreferenceStore::Open(folder.Path());
    // The 3 from before the disk filled, not the 4 held in memory.
    EXPECT_EQ(reopened->GetInt("level"), 3);
    EXPECT_EQ(reopened->GetString("name"), "ball");
    EXPECT_FALSE(reopened->HasKey("gems"));
    EXPECT_FALSE(reopened->HasKey("after"));
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}
} // namespace
