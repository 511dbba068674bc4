/*
 * Tests the SQLite store against real files: what lasts across reopening, which modes the files
 * get, and what happens when the file is damaged, foreign, linked, locked or read-only. A damaged
 * or foreign file is moved aside and a fresh store starts in its place, while a place that is
 * locked or cannot be used is left alone and the session runs on a memory store. The tests tell
 * these outcomes apart by the type of the returned store and by the level and wording of the log.
 * An open store holds a lock, so it is closed before its file is reopened.
 */
#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/SqlitePreferenceStore.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the bytes are flushed and the file closed when the statement ends.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

unsigned ModeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// Open returns a memory store when it cannot use the file, so the concrete type tells whether that
// fallback was taken.
bool IsOnDisk(const PreferenceStore& store) {
    return dynamic_cast<const MemoryPreferenceStore*>(&store) == nullptr;
}

// Every file in folder whose name starts with prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting puts a moved database before its log, whose name is
    // the same with "-wal" added.
    std::sort(found.begin(), found.end());
    return found;
}

// Gives the folder and everything in it to the user nobody when the test runs as root.
void GiveToNobodyIfRoot(const fs::path& folder) {
    constexpr uid_t NOBODY = 65534;
    if (::geteuid() != 0)
        return;
    [[maybe_unused]] int ignored = ::chown(folder.c_str(), NOBODY, NOBODY);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        ignored = ::chown(entry.path().c_str(), NOBODY, NOBODY);
}

// In a death-test child: runs check as a user whom file modes bind (root reads and writes through
// them) and exits 0 when it finds nothing wrong, else 1 after printing what it found.
[[noreturn]] void ExitWithCheckBoundByModes(const std::function<std::string()>& check) {
    constexpr uid_t NOBODY = 65534;
    // The group goes first: once the user is no longer root, the process may not change its group.
    if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) {
        std::fputs("cannot leave root", stderr);
        std::_Exit(2);
    }
    const std::string problem = check();
    std::fputs(problem.c_str(), stderr);
    // _Exit runs no destructors or exit handlers, so the child does not clean up things that
    // belong to the parent.
    std::_Exit(problem.empty() ? 0 : 1);
}

class SqlitePreferenceStoreTest : public testing::Test {
protected:
    fs::path StorePath() const { return m_folder / SqlitePreferenceStore::FILE_NAME; }
    std::unique_ptr<PreferenceStore> Open(int busy_timeout_ms = SqlitePreferenceStore::BUSY_TIMEOUT_MS) {
        return SqlitePreferenceStore::Open(m_folder.Path(), busy_timeout_ms);
    }
    // A closed store file holding enough values to span several pages.
    std::string MakeFilledStore() {
        auto store = Open();
        // The values alone take 200 times 100 bytes, 20,000 in all, which is more than four pages
        // of 4,096 bytes.
        for (int i = 0; i < 200; ++i)
            store->SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        // Closing the last connection folds SQLite's log into the main file; without it the bytes
        // read next could lack recent writes.
        store.reset();
        return ReadBytes(StorePath());
    }

    TempFolder m_folder;
    LogCapture m_log;
};

TEST_F(SqlitePreferenceStoreTest, ReopeningKeepsEveryValue) {
    // Keys and texts that would go wrong if they were pasted into SQL, cut at a zero byte or
    // changed in encoding. The "nul" text is built with its length, 3 + 1 + 6 = 10 bytes, because
    // a plain literal would end at the zero.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"plain", "English"},
        {"empty", ""},
        {"it's \"quoted\"", "'single' and \"double\" quotes"},
        {"injection", "'); DROP TABLE preferences; --"},
        {"wildcards", "% _ * ? [a-z] \\ ;"},
        {"unicode 🦶", "Ünïcödé ✓ 日本語 🦶 עברית"},
        {"control", "line\nbreak\ttab\r"},
        {"nul", std::string("nul\0inside", 10)},
        {"long", std::string(200000, 'z')},
    };
    const std::vector<std::pair<std::string, int32_t>> numbers = {
        {"PlayerData::highesLevel", 13}, {"zero", 0}, {"minus", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
    {
        auto store = Open();
        ASSERT_TRUE(IsOnDisk(*store)) << m_log.Dump();
        for (const auto& [key, text] : texts)
            store->SetString(key, text);
        for (const auto& [key, number] : numbers)
            store->SetInt(key, number);
        store->SetInt("zero", 99);
        store->SetInt("zero", 0);
    }
    auto reopened = Open();
    ASSERT_TRUE(IsOnDisk(*reopened));
    // The defaults "absent" and 12345 occur in neither table, so a lost value cannot pass for a
    // stored one.
    for (const auto& [key, text] : texts)
        EXPECT_EQ(reopened->GetString(key, "absent"), text) << key;
    for (const auto& [key, number] : numbers)
        EXPECT_EQ(reopened->GetInt(key, 12345), number) << key;
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.Dump();
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllLastsAcrossReopening) {
    // Each Open() here is a temporary that closes at the end of its full expression, so the three
    // lines are three sessions.
    Open()->SetInt("PlayerData::checkpointReached", 4);
    Open()->DeleteAll();
    EXPECT_FALSE(Open()->HasKey("PlayerData::checkpointReached"));
}

TEST_F(SqlitePreferenceStoreTest, FilesAreReadableByTheirOwnerOnlyWhateverTheUmask) {
    // A umask of 0 masks nothing, so the modes checked are those the store asks for itself. It is
    // put back before the first check, which keeps it from reaching later tests.
    const mode_t previous = ::umask(0);
    auto store = Open();
    ::umask(previous);
    store->SetInt("key", 1);
    EXPECT_EQ(ModeOf(StorePath()), 0600u);
    // The sidecar files are looked at while the store is open, since SQLite removes them on a
    // clean close.
    for (const fs::path& sidecar : FilesStartingWith(m_folder.Path(), "preferences.sqlite-"))
        EXPECT_EQ(ModeOf(sidecar), 0600u) << sidecar;
}

TEST_F(SqlitePreferenceStoreTest, AnEmptyFileBecomesAStoreWithoutComplaint) {
    // SQLite takes a file of zero bytes as an empty database, so this is a new store and not a
    // damaged one.
    WriteBytes(StorePath(), "");
    auto store = Open();
    store->SetInt("key", 3);
    store.reset();
    EXPECT_EQ(Open()->GetInt("key"), 3);
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.Dump();
}

// One way to spoil the store's file, with the words that the warning must contain. The name also
// becomes part of the test's name, so it must be unique and hold no spaces.
struct Damage {
    const char* name;
    // Writes the damaged file, given a closed store file filled with values.
    std::function<void(const fs::path& path, const std::string& filled)> make;
    // Words of the reason the warning gives.
    const char* reason;
};

void MakeDatabase(const fs::path& path, const char* sql) {
    // The filled store has to go first, or SQLite would open it and creating a second preferences
    // table would fail.
    fs::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// From files that are no database, through cut or overwritten ones, to readable databases that
// differ from a store in owner, version, shape or extra objects. Each maker is handed the bytes of
// a filled store and may ignore them.
const Damage DAMAGES[] = {
    {"Garbage", [](const fs::path& p, const std::string&) { WriteBytes(p, std::string(5000, '\x5a')); },
     "file is not a database"},
    {"Text", [](const fs::path& p, const std::string&) { WriteBytes(p, "PlayerData::highesLevel=4\n"); },
     "file is not a database"},
    {"TruncatedInsideTheHeader",
     [](const fs::path& p, const std::string& filled) { WriteBytes(p, filled.substr(0, 60)); }, "malformed"},
    {"TruncatedToOnePage",
     [](const fs::path& p, const std::string& filled) { WriteBytes(p, filled.substr(0, 4096)); },
     "database disk image is malformed"},
    {"TruncatedToHalf",
     [](const fs::path& p, const std::string& filled) { WriteBytes(p, filled.substr(0, filled.size() / 2)); },
     "malformed"},
    {"PagesOverwritten",
     [](const fs::path& p, const std::string& filled) {
         std::string broken = filled;
         // Bytes 4,096 to 8,191 are the second page, which is why the reason names page 2; the
         // header on the first page stays whole.
         std::fill(broken.begin() + 4096, broken.begin() + 8192, '\x7f');
         WriteBytes(p, broken);
     },
     "integrity check: *** in database main *** Page 2: "},
    {"AnotherProgramsDatabase",
     [](const fs::path& p, const std::string&) {
         // No application id is set here, and SQLite's default is 0, the number in the expected
         // reason.
         MakeDatabase(p, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('x');");
     },
     "another program's database, application id 0"},
    {"AnotherProgramsPreferenceTable",
     [](const fs::path& p, const std::string&) {
         MakeDatabase(p, "PRAGMA application_id = 42; CREATE TABLE preferences(key TEXT, value);");
     },
     "another program's database, application id 42"},
    {"UnknownVersionOfOurs",
     [](const fs::path& p, const std::string&) {
         // The application id matches this time, so the version is what turns the file away; the
         // entries below use 1 and get past it.
         MakeDatabase(p, "PRAGMA application_id = 1433299312; PRAGMA user_version = 7; CREATE TABLE "
                         "preferences(key TEXT, value);");
     },
     "unknown store version 7"},
    {"OursWithAPreferenceTableWithoutAKey",
     [](const fs::path& p, const std::string&) {
         MakeDatabase(p, "PRAGMA application_id = 1433299312; PRAGMA user_version = 1; CREATE TABLE "
                         "preferences(key TEXT, value); INSERT INTO preferences VALUES('k', 1);");
     },
     "a preference table of another shape"},
    {"OursWithPreferencesAsAView",
     [](const fs::path& p, const std::string&) {
         MakeDatabase(p, "PRAGMA application_id = 1433299312; PRAGMA user_version = 1; CREATE VIEW "
                         "preferences AS SELECT 'k' AS key, 1 AS value;");
     },
     "a preference table of another shape"},
    {"OursWithATriggerThatRefusesWrites",
     [](const fs::path& p, const std::string& filled) {
         // Starts from a good store, so the trigger is the sole difference. It would let the file
         // open and read well, then abort each insert.
         WriteBytes(p, filled);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db,
                                "CREATE TRIGGER refuse BEFORE INSERT ON preferences BEGIN SELECT "
                                "RAISE(ABORT, 'no'); END;",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
     },
     "other objects beside the preference table"},
    {"OursWrittenByANewerSqlite",
     [](const fs::path& p, const std::string& filled) {
         // SQLite opens a file whose write version is above 2 for reading only, so without a check
         // the trouble would first show at a write.
         std::string newer = filled;
         newer[18] = 3; // the file format's write version
         WriteBytes(p, newer);
     },
     "file format write version 3"},
    {"OursWithoutTheTable",
     [](const fs::path& p, const std::string&) {
         MakeDatabase(p,
                      "PRAGMA application_id = 1433299312; PRAGMA user_version = 1; CREATE TABLE other(x);");
     },
     "no preference table"},
};

class DamagedStoreTest : public SqlitePreferenceStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideWithAWarningAndAFreshStoreStarts) {
    const std::string filled = MakeFilledStore();
    GetParam().make(StorePath(), filled);
    const std::string damaged = ReadBytes(StorePath());
    m_log.Clear();

    auto store = Open();
    ASSERT_TRUE(IsOnDisk(*store)) << m_log.Dump();
    const std::vector<fs::path> moved = FilesStartingWith(m_folder.Path(), "preferences.sqlite.damaged-");
    ASSERT_EQ(moved.size(), 1u) << m_log.Dump();
    EXPECT_EQ(ReadBytes(moved[0]), damaged);
    const std::vector<std::string> warnings = m_log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << m_log.Dump();
    const std::string expected_start =
        "PreferenceStore: " + StorePath().string() + " is not a readable preference store (";
    const std::string expected_end = "); moved it to " + moved[0].string() + " and started a fresh store";
    // The warning is checked in three parts, because the reason in the middle may hold more than
    // the words listed for the case.
    EXPECT_EQ(warnings[0].rfind(expected_start, 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find(GetParam().reason), std::string::npos) << warnings[0];
    EXPECT_TRUE(warnings[0].ends_with(expected_end)) << warnings[0];
    EXPECT_EQ(m_log.Count(LogLevel::Error), 0) << m_log.Dump();

    EXPECT_FALSE(store->HasKey("key0"));
    store->SetInt("PlayerData::highesLevel", 2);
    store.reset();
    m_log.Clear();
    EXPECT_EQ(Open()->GetInt("PlayerData::highesLevel"), 2);
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.Dump();
    EXPECT_EQ(ModeOf(StorePath()), 0600u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest, testing::ValuesIn(DAMAGES),
                         [](const testing::TestParamInfo<Damage>& damage) {
                             return std::string(damage.param.name);
                         });

TEST_F(SqlitePreferenceStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirstMovedAside) {
    WriteBytes(StorePath(), "first damaged file");
    // Opening moves the damaged file away and leaves a fresh store, which the next WriteBytes
    // overwrites with the second damaged file.
    Open().reset();
    WriteBytes(StorePath(), "second damaged file");
    Open().reset();
    const std::vector<fs::path> moved = FilesStartingWith(m_folder.Path(), "preferences.sqlite.damaged-");
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(moved[0]), ReadBytes(moved[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(SqlitePreferenceStoreTest, ADamagedFileTakesItsLogAsideWithIt) {
    WriteBytes(StorePath(), "not a database");
    const fs::path log = m_folder / "preferences.sqlite-wal";
    // SQLite looks for a log under the database's name plus "-wal", so one left behind would lie
    // beside the fresh store as if it were its own.
    WriteBytes(log, "the log of the damaged file");
    auto store = Open();
    ASSERT_TRUE(IsOnDisk(*store)) << m_log.Dump();
    const std::vector<fs::path> moved = FilesStartingWith(m_folder.Path(), "preferences.sqlite.damaged-");
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(ReadBytes(moved[0]), "not a database");
    EXPECT_EQ(moved[1], moved[0].string() + "-wal");
    EXPECT_EQ(ReadBytes(moved[1]), "the log of the damaged file");
    // The fresh store may have a log of its own at this path while it is open, so the content is
    // compared and not the file's existence.
    EXPECT_NE(ReadBytes(log), "the log of the damaged file");
    EXPECT_TRUE(FilesStartingWith(m_folder.Path(), "preferences.sqlite-wal.").empty());
}

TEST_F(SqlitePreferenceStoreTest, ALinkInTheStoresPlaceIsNotFollowed) {
    const fs::path elsewhere = m_folder / "elsewhere";
    fs::create_directory(elsewhere);
    SqlitePreferenceStore::Open(elsewhere)->SetInt("PlayerData::highesLevel", 5);
    const fs::path target = elsewhere / SqlitePreferenceStore::FILE_NAME;
    const std::string before = ReadBytes(target);
    // The target is a good store, so following the link would open it without trouble and read 5.
    fs::create_symlink(target, StorePath());

    auto store = Open();
    EXPECT_FALSE(IsOnDisk(*store));
    EXPECT_FALSE(store->HasKey("PlayerData::highesLevel"));
    store->SetInt("PlayerData::highesLevel", 9);
    store.reset();
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1) << m_log.Dump();
    EXPECT_TRUE(ReadBytes(target) == before) << "the linked file was written";
    EXPECT_TRUE(fs::is_symlink(StorePath()));
}

TEST_F(SqlitePreferenceStoreTest, AStoreHeldByAnotherCopyIsLeftAloneAndTheSessionKeepsValuesInMemory) {
    auto first = Open();
    first->SetInt("PlayerData::highesLevel", 7);

    auto second = Open(50);
    EXPECT_FALSE(IsOnDisk(*second));
    const std::vector<std::string> errors = m_log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << m_log.Dump();
    EXPECT_EQ(errors[0],
              "PreferenceStore: " + StorePath().string() +
                  " is locked by another running copy of the game; settings are kept in memory for this "
                  "session only and will not be saved");
    EXPECT_EQ(m_log.Count(LogLevel::Warning), 0);
    second->SetInt("PlayerData::highesLevel", 1);
    EXPECT_EQ(second->GetInt("PlayerData::highesLevel"), 1);

    EXPECT_EQ(first->GetInt("PlayerData::highesLevel"), 7);
    first.reset();
    second.reset();
    // The 7 and not the 1: the second session's value stayed in memory.
    EXPECT_EQ(Open()->GetInt("PlayerData::highesLevel"), 7);
    EXPECT_TRUE(FilesStartingWith(m_folder.Path(), "preferences.sqlite.damaged-").empty());
}

TEST_F(SqlitePreferenceStoreTest, AnUnusablePlaceFallsBackToMemoryAndMovesNothing) {
    // A folder under the file's name, then a file where the folder should be: the two places fail
    // in different ways but end in the same fallback.
    fs::create_directory(StorePath());
    auto in_folder_named_like_the_file = Open();
    EXPECT_FALSE(IsOnDisk(*in_folder_named_like_the_file));
    EXPECT_TRUE(fs::is_directory(StorePath()));

    const fs::path not_a_folder = m_folder / "plain-file";
    WriteBytes(not_a_folder, "x");
    auto under_a_file = SqlitePreferenceStore::Open(not_a_folder);
    EXPECT_FALSE(IsOnDisk(*under_a_file));

    const std::vector<std::string> errors = m_log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u) << m_log.Dump();
    for (const std::string& error : errors) {
        EXPECT_NE(error.find(" cannot be used ("), std::string::npos) << error;
        EXPECT_TRUE(
            error.ends_with("; settings are kept in memory for this session only and will not be saved"));
    }
    EXPECT_EQ(m_log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(ReadBytes(not_a_folder), "x");
}

// Saves the highest level in folder in a child that is killed before it closes the store, so
// that the change stays in the store's log.
void SaveAndGetKilled(const fs::path& folder, int32_t level) {
    const pid_t child = ::fork();
    if (child == 0) {
        const std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(folder);
        store->SetInt("PlayerData::highesLevel", level);
        // _Exit skips the store's destructor, so the log is not folded into the main file as it
        // would be at a close. The child's lock goes with its process.
        std::_Exit(0);
    }
    // Waiting makes sure that the child's lock is gone and its write is done before the caller
    // goes on.
    int status = 0;
    ::waitpid(child, &status, 0);
}

struct ReadOnlyCase {
    const char* name;
    bool killed; // the last run was killed and left its log
};

class ReadOnlyFolderTest : public SqlitePreferenceStoreTest,
                           public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyFolderTest, IsReadAndTheSessionPlaysOnSayingOnceItWillNotBeSaved) {
    // Characters that a file URI gives a meaning still name this folder.
    const fs::path folder = m_folder / "saves ?#%41";
    fs::create_directory(folder);
    // In the killed case the main file holds 4 and the 5 exists in the log alone, so reading 5
    // later proves that the log was read too. In the closed case the main file holds the 5.
    SqlitePreferenceStore::Open(folder)->SetInt("PlayerData::highesLevel", GetParam().killed ? 4 : 5);
    if (GetParam().killed)
        SaveAndGetKilled(folder, 5);
    ASSERT_EQ(fs::exists(folder / "preferences.sqlite-wal"), GetParam().killed);
    const std::string saved = ReadBytes(folder / SqlitePreferenceStore::FILE_NAME);
    // The modes set below grant rights to the owner alone, so the user that the child becomes must
    // own the files.
    GiveToNobodyIfRoot(m_folder.Path());
    // As on a read-only disk: neither the folder nor its files can be written.
    for (const fs::path& file : FilesStartingWith(folder, "preferences.sqlite"))
        fs::permissions(file, fs::perms::owner_read);
    // The execute bit stays, since without it the files inside could not be reached at all.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    // Runs in a child process, because giving up root cannot be undone and the parent still has to
    // restore the modes.
    EXPECT_EXIT(
        ExitWithCheckBoundByModes([&]() -> std::string {
            auto store = SqlitePreferenceStore::Open(folder);
            if (store->GetInt("PlayerData::highesLevel") != 5)
                return "the saved progress was not read\n" + m_log.Dump();
            store->SetInt("PlayerData::highesLevel", 6);
            if (store->GetInt("PlayerData::highesLevel") != 6)
                return "a change does not last the session";
            const std::vector<std::string> warnings = m_log.Texts(LogLevel::Warning);
            if (m_log.Count(LogLevel::Error) != 0 || warnings.size() != 1 ||
                !warnings[0].ends_with("; the saved progress was read, but changes will not be saved"))
                return "not one warning that changes are not saved\n" + m_log.Dump();
            return "";
        }),
        testing::ExitedWithCode(0), "");

    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(folder / SqlitePreferenceStore::FILE_NAME), saved);
}

INSTANTIATE_TEST_SUITE_P(Runs, ReadOnlyFolderTest,
                         testing::Values(ReadOnlyCase{"AfterAClosedRun", false},
                                         ReadOnlyCase{"AfterAKilledRun", true}),
                         [](const testing::TestParamInfo<ReadOnlyCase>& test) {
                             return std::string(test.param.name);
                         });
} // namespace
