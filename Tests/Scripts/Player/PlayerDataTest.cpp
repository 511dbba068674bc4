/*
 * Checks PlayerData's static properties against the store installed as PreferenceStore::Current().
 * Two tables drive the first tests: one pairs a write with the value read back, the stored form
 * and the number of music events, the other feeds raw numbers in below and above the lowest level.
 * The remaining tests cover clashing keys, erasing, a departed listener and reopening a SQLite
 * file. PlayerData is reached without an instance, so each test installs its own store before
 * touching a property.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/SqlitePreferenceStore.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScopedCurrent.h"
#include "Tests/Support/TempFolder.h"

namespace {
using Value = PreferenceStore::Value;

// Looks the store up on every call, so it follows whichever store a test has installed by then,
// including one swapped in halfway through.
PreferenceStore& Store() {
    return PreferenceStore::Current();
}
std::string Text(bool value) {
    return value ? "true" : "false";
}

// One case of the table: given runs first, then read must yield reads. An empty stored means the
// key must be absent afterwards, not that its value goes unchecked.
struct Row {
    const char* name;
    std::function<void()> given;       // raw store writes or PlayerData writes
    std::function<std::string()> read; // a property, as text
    std::string reads;
    const char* key; // what the store holds under key afterwards
    std::optional<Value> stored;
    int events; // raises of MusicIsEnabledChangedEvend during given
};

// Must stand above ROWS, which copies it while the file's globals are being initialized in order
// of definition. The lambdas here touch no store until a test calls them, so no store is needed at
// that time.
const std::function<void()> NOTHING = [] {};
const auto HIGHEST = [] { return std::to_string(PlayerData::HighestLevel()); };
const auto CHECKPOINT = [] { return std::to_string(PlayerData::CurrentCheckpointLevel()); };
const auto MUSIC = [] { return Text(PlayerData::IsMusicEnabled()); };
const auto SELECTED = [] { return Text(PlayerData::IsLanguageSelected()); };
const auto LANGUAGE = [] { return PlayerData::CurrentLanguage(); };

// The rows pin down the stored forms. Booleans are kept as the texts "True" and "False"; music
// reads off for "False" but on for "false", while a language counts as selected once its key
// exists, whatever its text. Music events follow writes, not changes: writing true over the
// default true still raises one.
const Row ROWS[] = {
    {"fresh highest level", NOTHING, HIGHEST, "1", PlayerData::HIHGEST_LEVEL_KEY, std::nullopt, 0},
    {"fresh checkpoint level", NOTHING, CHECKPOINT, "0", PlayerData::CHECKPOINT_REACHED, std::nullopt, 0},
    {"fresh music", NOTHING, MUSIC, "true", PlayerData::MUSIC_IS_ENABLED, std::nullopt, 0},
    {"fresh language selection", NOTHING, SELECTED, "false", PlayerData::IS_LANGUAGE_SELECTED_KEY,
     std::nullopt, 0},
    {"fresh language", NOTHING, LANGUAGE, "English", PlayerData::CURRENT_LANGUAGE_KEY, std::nullopt, 0},
    {"highest level written", [] { PlayerData::SetHighestLevel(7); }, HIGHEST, "7",
     PlayerData::HIHGEST_LEVEL_KEY, Value(7), 0},
    {"checkpoint level written", [] { PlayerData::SetCurrentCheckpointLevel(4); }, CHECKPOINT, "4",
     PlayerData::CHECKPOINT_REACHED, Value(4), 0},
    {"checkpoint level cleared", [] { PlayerData::SetCurrentCheckpointLevel(0); }, CHECKPOINT, "0",
     PlayerData::CHECKPOINT_REACHED, Value(0), 0},
    {"music switched off", [] { PlayerData::SetIsMusicEnabled(false); }, MUSIC, "false",
     PlayerData::MUSIC_IS_ENABLED, Value("False"), 1},
    {"music written on while on", [] { PlayerData::SetIsMusicEnabled(true); }, MUSIC, "true",
     PlayerData::MUSIC_IS_ENABLED, Value("True"), 1},
    {"music off then on",
     [] {
         // Two writes raise two events although the setting ends where it began, and the key now
         // holds "True" instead of being absent.
         PlayerData::SetIsMusicEnabled(false);
         PlayerData::SetIsMusicEnabled(true);
     },
     MUSIC, "true", PlayerData::MUSIC_IS_ENABLED, Value("True"), 2},
    {"lower-case false is not off", [] { Store().SetString(PlayerData::MUSIC_IS_ENABLED, "false"); }, MUSIC,
     "true", PlayerData::MUSIC_IS_ENABLED, Value("false"), 0},
    {"language selected", [] { PlayerData::SetIsLanguageSelected(true); }, SELECTED, "true",
     PlayerData::IS_LANGUAGE_SELECTED_KEY, Value("True"), 0},
    {"language selection written false still reads selected",
     [] { PlayerData::SetIsLanguageSelected(false); }, SELECTED, "true", PlayerData::IS_LANGUAGE_SELECTED_KEY,
     Value("False"), 0},
    {"any text, even empty, is a selection",
     [] { Store().SetString(PlayerData::IS_LANGUAGE_SELECTED_KEY, ""); }, SELECTED, "true",
     PlayerData::IS_LANGUAGE_SELECTED_KEY, Value(""), 0},
    {"language written unchanged", [] { PlayerData::SetCurrentLanguage("Portuguese"); }, LANGUAGE,
     "Portuguese", PlayerData::CURRENT_LANGUAGE_KEY, Value("Portuguese"), 0},
};

TEST(PlayerData, PropertiesReadTheirDefaultsAndWriteTheirKeysInTheirForms) {
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.name);
        // A fresh store for each row keeps a key written by one row from satisfying or spoiling
        // the HasKey check of the next.
        ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
        int events = 0;
        // Listens before given runs, so every raise during the write is counted. The subscription
        // must be kept in a variable for the row, since letting it go ends the listening.
        const Subscription listener = PlayerData::MusicIsEnabledChangedEvend.Add([&] { ++events; });
        row.given();
        EXPECT_EQ(row.read(), row.reads);
        EXPECT_EQ(events, row.events);
        if (row.stored) {
            // The type of the expected value picks the getter: Value(7) is compared through
            // GetInt, Value("False") through GetString. A number stored as text would therefore
            // not pass for a number.
            const bool number = std::holds_alternative<int32_t>(*row.stored);
            EXPECT_EQ(number ? Value(store->GetInt(row.key)) : Value(store->GetString(row.key)), *row.stored);
        }
        // Checked for the fresh rows too, and after the read: falling back to a default must not
        // write that default to the store.
        EXPECT_EQ(store->HasKey(row.key), row.stored.has_value());
    }
}

// A raw number placed under key and what the property makes of it. Where the two numbers differ,
// the test also expects a warning; where they agree, it expects none.
struct StoredNumber {
    const char* key;
    int32_t stored;
    int32_t reads;
};

// A store edited by hand or damaged: a highest level below 1 once sent Continue to no scene.
// Numbers past the last level keep their meaning (the menu plays the last level).
const StoredNumber STORED_NUMBERS[] = {
    {PlayerData::HIHGEST_LEVEL_KEY, -1, 1},        {PlayerData::HIHGEST_LEVEL_KEY, 0, 1},
    {PlayerData::HIHGEST_LEVEL_KEY, INT32_MIN, 1}, {PlayerData::HIHGEST_LEVEL_KEY, 1, 1},
    {PlayerData::HIHGEST_LEVEL_KEY, 99, 99},       {PlayerData::CHECKPOINT_REACHED, -5, 0},
    {PlayerData::CHECKPOINT_REACHED, 0, 0},        {PlayerData::CHECKPOINT_REACHED, 13, 13},
};

TEST(PlayerData, StoredLevelsBelowTheLowestReadAsTheLowestWithOneWarning) {
    for (const StoredNumber& number : STORED_NUMBERS) {
        SCOPED_TRACE(std::string(number.key) + " " + std::to_string(number.stored));
        ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
        store->SetInt(number.key, number.stored);
        LogCapture log;
        // The keys are C strings, so one side is turned into a std::string to compare the text and
        // not the addresses.
        const auto read = number.key == std::string(PlayerData::HIHGEST_LEVEL_KEY)
                              ? PlayerData::HighestLevel
                              : PlayerData::CurrentCheckpointLevel;
        // Reading three times shows that the warning is not repeated with each read. For a stored
        // -5 under the checkpoint key, all three reads give 0 and the log holds one warning. The
        // rows -1, 0 and INT32_MIN share a key and each need their own warning, so warning once
        // per process would not be enough.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(read(), number.reads);
        const bool out_of_range = number.stored != number.reads;
        EXPECT_EQ(log.Count(LogLevel::Warning), out_of_range ? 1 : 0) << log.Dump();
        if (out_of_range) {
            // The warning has to name the key in quotes and the number as stored, such as -5, not
            // the corrected one.
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"" + std::string(number.key) + "\" holds " +
                                                            std::to_string(number.stored)))
                << log.Dump();
        }
        EXPECT_EQ(store->GetInt(number.key), number.stored) << "reading rewrites nothing";
    }
}

// All five values are written before the first is read. Two properties sharing a key would then
// show up, as the later write would replace the earlier one; 9 and 8 differ so that the two levels
// cannot be mistaken for each other.
TEST(PlayerData, KeysAreDistinctAndAnErasedStoreReadsEveryDefault) {
    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
    PlayerData::SetHighestLevel(9);
    PlayerData::SetCurrentCheckpointLevel(8);
    PlayerData::SetIsMusicEnabled(false);
    PlayerData::SetIsLanguageSelected(true);
    PlayerData::SetCurrentLanguage("Dutch");
    EXPECT_EQ(PlayerData::HighestLevel(), 9);
    EXPECT_EQ(PlayerData::CurrentCheckpointLevel(), 8);
    EXPECT_FALSE(PlayerData::IsMusicEnabled());
    EXPECT_TRUE(PlayerData::IsLanguageSelected());
    EXPECT_EQ(PlayerData::CurrentLanguage(), "Dutch");

    // The same properties were just read with other values, so the defaults below appear only if
    // PlayerData goes back to the store and keeps no copy of its own.
    store->DeleteAll();
    EXPECT_EQ(PlayerData::HighestLevel(), 1);
    EXPECT_EQ(PlayerData::CurrentCheckpointLevel(), 0);
    EXPECT_TRUE(PlayerData::IsMusicEnabled());
    EXPECT_FALSE(PlayerData::IsLanguageSelected());
    EXPECT_EQ(PlayerData::CurrentLanguage(), "English");
}

TEST(PlayerData, MusicWriteWithoutListenersAndAfterTheListenerLeftRaisesToNoOne) {
    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
    int events = 0;
    Subscription listener = PlayerData::MusicIsEnabledChangedEvend.Add([&] { ++events; });
    // Ends the subscription before the write: the count must stay 0, yet the setting itself is
    // still saved.
    listener.Reset();
    PlayerData::SetIsMusicEnabled(false);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(PlayerData::IsMusicEnabled());
}

TEST(PlayerData, EveryValueOutlivesTheStoreBeingClosedAndReopenedFromItsFile) {
    TempFolder folder;
    // SetCurrent hands back the store it replaces. It is kept here so that the last line can
    // reinstall it for whatever runs afterwards.
    std::unique_ptr<PreferenceStore> previous =
        PreferenceStore::SetCurrent(SqlitePreferenceStore::Open(folder.Path()));
    PlayerData::SetHighestLevel(13);
    PlayerData::SetCurrentCheckpointLevel(12);
    PlayerData::SetIsMusicEnabled(false);
    PlayerData::SetIsLanguageSelected(true);
    PlayerData::SetCurrentLanguage("Italian");

    // The replaced store is returned and dropped at the end of the statement. It has to be gone
    // before the second Open, so that the values below come from the file and not from the first
    // store's memory.
    PreferenceStore::SetCurrent(nullptr); // closes the file
    PreferenceStore::SetCurrent(SqlitePreferenceStore::Open(folder.Path()));
    EXPECT_EQ(PlayerData::HighestLevel(), 13);
    EXPECT_EQ(PlayerData::CurrentCheckpointLevel(), 12);
    EXPECT_FALSE(PlayerData::IsMusicEnabled());
    EXPECT_EQ(Store().GetString(PlayerData::MUSIC_IS_ENABLED), "False");
    EXPECT_TRUE(PlayerData::IsLanguageSelected());
    EXPECT_EQ(Store().GetString(PlayerData::IS_LANGUAGE_SELECTED_KEY), "True");
    EXPECT_EQ(PlayerData::CurrentLanguage(), "Italian");
    // The checks above are EXPECTs, which do not leave the test, so a failed one still lets this
    // line restore the earlier store. The SQLite store is dropped here, before folder is
    // destroyed.
    PreferenceStore::SetCurrent(std::move(previous));
}
} // namespace
