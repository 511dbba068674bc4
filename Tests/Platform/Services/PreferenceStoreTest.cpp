/*
 * Holds the in-memory and the SQLite store to one contract by running the same typed tests over
 * both. A small kind struct opens each store, and the fixture builds a new kind, log capture and
 * store for each test, so no test sees another's values. The tests work through the
 * PreferenceStore interface, and several check the log as well as the values. The last test stands
 * apart: it swaps the process-wide current store and puts the earlier one back.
 */
#include <climits>
#include <gtest/gtest.h>
#include <string>

#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/SqlitePreferenceStore.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace {
struct MemoryStore {
    std::unique_ptr<PreferenceStore> Open() { return std::make_unique<MemoryPreferenceStore>(); }
};
struct SqliteStore {
    TempFolder folder;
    std::unique_ptr<PreferenceStore> Open() { return SqlitePreferenceStore::Open(folder.Path()); }
};

// The contract every store keeps.
template <typename Kind>
class PreferenceStoreContract : public testing::Test {
protected:
    // Declaration order matters: m_store is opened through m_kind, after m_log has been built, and
    // is destroyed before both, so the SQLite store closes while its folder still exists.
    Kind m_kind;
    LogCapture m_log;
    std::unique_ptr<PreferenceStore> m_store = m_kind.Open();
};
using StoreKinds = testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PreferenceStoreContract, StoreKinds);

TYPED_TEST(PreferenceStoreContract, AbsentKeysReadTheirDefaults) {
    PreferenceStore& store = *this->m_store;
    EXPECT_FALSE(store.HasKey("PlayerData::highesLevel"));
    EXPECT_EQ(store.GetInt("PlayerData::highesLevel", 1), 1);
    EXPECT_EQ(store.GetString("PlayerData::MusicIsEnabled", "True"), "True");
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_TRUE(this->m_log.Lines().empty()) << this->m_log.Dump();
}

TYPED_TEST(PreferenceStoreContract, WrittenValuesReadBackAndOverwrite) {
    PreferenceStore& store = *this->m_store;
    // Both ends of the int range must survive; the default 7 in the reads below would give away a
    // lost value.
    store.SetInt("low", INT_MIN);
    store.SetInt("high", INT_MAX);
    store.SetString("empty", "");
    store.SetString("text", "first");
    store.SetString("text", "second");
    EXPECT_EQ(store.GetInt("low", 7), INT_MIN);
    EXPECT_EQ(store.GetInt("high", 7), INT_MAX);
    // An empty text is a stored value, so the key exists and the default is not used.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("text"), "second");
    EXPECT_TRUE(this->m_log.Lines().empty()) << this->m_log.Dump();
}

TYPED_TEST(PreferenceStoreContract, AKeyHoldsOneKindAndTheOtherReadsTheDefaultWithAWarning) {
    PreferenceStore& store = *this->m_store;
    store.SetInt("key", 5);
    store.SetString("key", "False");
    // The text has replaced the integer 5, so GetInt gives its default 9 and not the old number.
    EXPECT_EQ(store.GetString("key"), "False");
    EXPECT_EQ(store.GetInt("key", 9), 9);
    store.SetInt("key", 6);
    EXPECT_EQ(store.GetString("key", "default"), "default");
    EXPECT_EQ(store.GetInt("key"), 6);
    EXPECT_EQ(this->m_log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "PreferenceStore: \"key\" holds text, not an integer; reading the default",
                  "PreferenceStore: \"key\" holds an integer, not text; reading the default"}));
}

TYPED_TEST(PreferenceStoreContract, DeleteAllErasesEveryKey) {
    PreferenceStore& store = *this->m_store;
    store.SetInt("PlayerData::highesLevel", 5);
    store.SetString("PlayerData::MusicIsEnabled", "False");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("PlayerData::highesLevel"));
    EXPECT_FALSE(store.HasKey("PlayerData::MusicIsEnabled"));
    EXPECT_EQ(store.GetInt("PlayerData::highesLevel", 1), 1);
    store.SetInt("PlayerData::highesLevel", 2);
    EXPECT_EQ(store.GetInt("PlayerData::highesLevel"), 2);
}

// More keys than a store may make room for ahead, some longer than that room, and all of them again
// after an erase: each reads back its own value.
TYPED_TEST(PreferenceStoreContract, ManyKeysLongAndShortReadBackBeforeAndAfterDeleteAll) {
    PreferenceStore& store = *this->m_store;
    // Key 2 is "2k" and key 3 is "3" followed by 60 letters, 61 characters in all.
    auto key = [](int i) { return std::to_string(i) + (i % 2 ? std::string(60, 'k') : "k"); };
    // The second round adds 100, so key 7 must read 107; a 7 would be left over from before the
    // erase.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 40; ++i)
            store.SetInt(key(i), i + round * 100);
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(store.GetInt(key(i), -1), i + round * 100) << key(i);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey(key(7)));
    }
}

TEST(PreferenceStoreCurrent, SetCurrentSwapsTheStoreAndNullInstallsAFreshMemoryStore) {
    auto mine = std::make_unique<MemoryPreferenceStore>();
    // Ownership moves into SetCurrent below, so a plain pointer is kept to compare with.
    PreferenceStore* installed = mine.get();
    std::unique_ptr<PreferenceStore> previous = PreferenceStore::SetCurrent(std::move(mine));
    EXPECT_EQ(&PreferenceStore::Current(), installed);
    PreferenceStore::Current().SetInt("key", 1);

    std::unique_ptr<PreferenceStore> taken = PreferenceStore::SetCurrent(nullptr);
    EXPECT_EQ(taken.get(), installed);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("key"));
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&PreferenceStore::Current()), nullptr);
    PreferenceStore::SetCurrent(std::move(previous));
}
} // namespace
