/*
 * Follows a translation from the CSV table to the labels that show it. The reader turns the table
 * into a dictionary for a language, the manager picks the start language at its first lookup and
 * answers by key, and the menu and labels build on the manager. Language, table and preferences
 * are shared state behind static calls, so scoped replacements must be in place before the manager
 * is used. Several tests compare the whole list of warnings, which also proves that nothing else
 * was reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/TextLimit.h"
#include "Platform/Core/World.h"
#include "Platform/Render/TextLabel.h"
#include "Platform/Render/WorldTextLabel.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Scripts/Localization/LocalizationCSVReader.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/LocalizationMenu.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScopedCurrent.h"
#include "Tests/Support/ScopedLocalization.h"

namespace {
using Dictionary = LocalizationCSVReader::Dictionary;

// Seven languages and the awkward rows: a short one, an empty cell, spaces, a repeated key.
const std::string TABLE = "Key,English,Spanish,Italian,French,German,Dutch,Portuguese (Brazil)\n"
                          "greeting,Hello,Hola,Ciao,Bonjour,Hallo,Hallo,Olá\n"
                          "short,Only English\n"
                          "blank,Yes,,Sì,Oui,Ja,Ja,Sim\n"
                          "spaced, Hi ,Hola,Ciao,Salut,Hallo,Hoi,Oi\n"
                          "greeting,Again,Otra,Ancora,Encore,Nochmal,Weer,De novo\n";

const std::string REPEATED_KEY_WARNING =
    "LocalizationCSVReader:: Repeated key: greeting, its first row is kept";

// Loads the table anew on each call. The language is matched as a substring of the header cell, so
// "Portuguese" finds "Portuguese (Brazil)".
Dictionary Read(const std::string& table, const std::string& language) {
    ScopedLocalization localization(SystemLanguage::English, table);
    LocalizationCSVReader reader;
    reader.LoadCSV();
    return reader.GetDictionaryValues(language);
}

struct ColumnCase {
    const char* language;
    Dictionary expected;
};

TEST(LocalizationCSVReader, EachLanguageTakesItsColumnFromEveryRowLongEnough) {
    // The row short has no Spanish cell, so its key is absent there, while the empty Spanish cell
    // of blank stays as an empty text. Spaces around a cell are kept. The pair of empty texts
    // under "Key" comes from the table's final newline, which leaves a last row of one empty cell,
    // too short for the other columns.
    const ColumnCase cases[] = {
        {"English", {{"greeting", "Hello"}, {"short", "Only English"}, {"blank", "Yes"}, {"spaced", " Hi "}}},
        {"Spanish", {{"greeting", "Hola"}, {"blank", ""}, {"spaced", "Hola"}}},
        {"Portuguese", {{"greeting", "Olá"}, {"blank", "Sim"}, {"spaced", "Oi"}}},
        // Matched by substring, "Key" is no language; "Klingon" has no column at all.
        {"Key",
         {{"greeting", "greeting"}, {"short", "short"}, {"blank", "blank"}, {"spaced", "spaced"}, {"", ""}}},
        {"Klingon", {}},
    };
    for (const ColumnCase& c : cases)
        EXPECT_EQ(Read(TABLE, c.language), c.expected) << c.language;
}

TEST(LocalizationCSVReader, CarriageReturnsStayOnTheLastCellAndTheHeaderStillMatches) {
    // Rows are split at the newline alone, so the last header cell reads "Portuguese\r"; the
    // substring match still finds it, where an exact comparison would not. English is not the last
    // column and gets no "\r".
    const std::string crlf = "Key,English,Portuguese\r\nyes,Yes,Sim\r\nno,No,Não\r\n";
    EXPECT_EQ(Read(crlf, "Portuguese"), (Dictionary{{"yes", "Sim\r"}, {"no", "Não\r"}}));
    EXPECT_EQ(Read(crlf, "English"), (Dictionary{{"yes", "Yes"}, {"no", "No"}}));
}

TEST(LocalizationCSVReader, ARepeatedKeyKeepsItsFirstRowAndIsReportedOnceByName) {
    LogCapture log;
    ScopedLocalization localization(SystemLanguage::English, TABLE);
    LocalizationCSVReader reader;
    reader.LoadCSV();
    EXPECT_EQ(reader.GetDictionaryValues("English").at("greeting"), "Hello");
    EXPECT_EQ(reader.GetDictionaryValues("German").at("greeting"), "Hallo");
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{REPEATED_KEY_WARNING});
}

TEST(LocalizationCSVReader, ALineThatIsNotUtf8IsReportedOnceByNumberAndKeptAsItIs) {
    LogCapture log;
    const std::string table =
        "Key,English,French\nok,Fine,Bien\nbad,Caf\xe9,Caf\xe9\nlone,\xc3,\xed\xa0\x80\n";
    ScopedLocalization localization(SystemLanguage::English, table);
    LocalizationCSVReader reader;
    reader.LoadCSV();
    EXPECT_EQ(reader.GetDictionaryValues("French").at("bad"), "Caf\xe9");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"LocalizationCSVReader:: Line 3 is not valid UTF-8",
                                        "LocalizationCSVReader:: Line 4 is not valid UTF-8"}));
}

TEST(LocalizationCSVReader, ATextLongerThanTheLimitIsLeftOutWithAWarningNamingItsLine) {
    LogCapture log;
    // The limit is inclusive: 4096 bytes pass, and the added y makes 4097. The table is loaded
    // twice below but warns once, so the length is checked when a language's column is taken, not
    // at loading.
    const std::string longest(TextLimit::MAX_BYTES, 'x');
    const std::string table = "Key,English,German\nintro," + longest + "," + longest + "y\n";
    EXPECT_EQ(Read(table, "English"), (Dictionary{{"intro", longest}}));
    EXPECT_EQ(Read(table, "German"), Dictionary{});
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"LocalizationCSVReader:: Line 2: the German text has 4097 bytes, more "
                                       "than 4096; it is left out"});
}

class Localization : public ::testing::Test {
protected:
    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
    LogCapture log;
};

struct StartCase {
    SystemLanguage device;
    const char* greeting;
};

TEST_F(Localization, TextsStartInTheDevicesLanguageIfSupportedElseEnglish) {
    const StartCase cases[] = {{SystemLanguage::Portuguese, "Olá"},
                               {SystemLanguage::German, "Hallo"},
                               {SystemLanguage::Japanese, "Hello"},
                               {SystemLanguage::Unknown, "Hello"}};
    for (const StartCase& c : cases) {
        // The lookup below is the first under a new localization, so the manager chooses its start
        // language again for each device.
        ScopedLocalization localization(c.device, TABLE);
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting"), c.greeting);
    }
}

TEST_F(Localization, AMissingKeyGivesAnEmptyTextAndTheWarningWithTheKey) {
    ScopedLocalization localization(SystemLanguage::Spanish, TABLE);
    // This first lookup loads the table and logs its repeated key, so the log is cleared before
    // the warnings are compared.
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting"), "Hola");
    log.Clear();
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("nope"), "");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue(""), "");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("short"), "") << "the row has no Spanish cell";
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"LocalizationManager:: Can not get value from key: nope",
                                        "LocalizationManager:: Can not get value from key: ",
                                        "LocalizationManager:: Can not get value from key: short"}));
    // A row too short for the column leaves the key out, which warns; an empty cell puts the key
    // in with an empty text, which does not.
    log.Clear();
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("blank"), "") << "an empty cell is a translation";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(Localization, AnUnsupportedLanguageIsReportedByNameAndChangesNothing) {
    ScopedLocalization localization(SystemLanguage::English, TABLE);
    int changes = 0;
    Subscription listening = LocalizationManager::OnLanguageChangedEvent.Add([&] { ++changes; });
    LocalizationManager::ChangeLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"LocalizationMenu:: Can not find Japanese language"});
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(PreferenceStore::Current().HasKey(PlayerData::CURRENT_LANGUAGE_KEY));
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting"), "Hello");

    LocalizationManager::ChangeLanguage(SystemLanguage::Italian);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PlayerData::CurrentLanguage(), "Italian");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting"), "Ciao");
}

// ChangeLanguage saves French at once, but the first lookup then goes by the device and sets
// Dutch. The German greeting is "Hallo" as well, so the last check is needed to tell the two
// apart.
TEST_F(Localization, AChangeBeforeTheFirstLookupGivesWayToTheStartLanguage) {
    ScopedLocalization localization(SystemLanguage::Dutch, TABLE);
    LocalizationManager::ChangeLanguage(SystemLanguage::French);
    EXPECT_EQ(PlayerData::CurrentLanguage(), "French");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting"), "Hallo");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), SystemLanguage::Dutch);
}

struct MenuCase {
    const char* name;
    void (*press)(LocalizationMenu&);
    SystemLanguage language_after;
    bool selected_after;
    const char* warning; // "" for none
};

TEST_F(Localization, TheMenuOperationsChangeTheLanguageAndOnlyTheOneTakingALanguageMarksTheChoice) {
    // The overload taking a SystemLanguage marks a choice even when the table has no such
    // language, as with Korean; the one taking a string leaves the mark alone. Names are
    // case-sensitive, so "french" finds nothing.
    const MenuCase cases[] = {
        {"language", [](LocalizationMenu& m) { m.OnLocalizationButtonPressed(SystemLanguage::French); },
         SystemLanguage::French, true, ""},
        {"unsupported language",
         [](LocalizationMenu& m) { m.OnLocalizationButtonPressed(SystemLanguage::Korean); },
         SystemLanguage::English, true, "LocalizationMenu:: Can not find Korean language"},
        {"name", [](LocalizationMenu& m) { m.OnLocalizationButtonPressed(std::string("French")); },
         SystemLanguage::French, false, ""},
        {"name of no language",
         [](LocalizationMenu& m) { m.OnLocalizationButtonPressed(std::string("french")); },
         SystemLanguage::English, false, "LocalizationMenu:: Can not find french language"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A mark left by the first case would make IsLanguageSelected true in the later ones, so
        // the store is new for each case.
        ScopedCurrent<PreferenceStore, MemoryPreferenceStore> fresh;
        ScopedLocalization localization(SystemLanguage::English, TABLE);
        // The start language is settled before the press, since a change made earlier gives way to
        // it at the first lookup. This also gets the repeated key's warning out of the way.
        LocalizationManager::GetLocalizedValue("greeting");
        log.Clear();
        LocalizationMenu menu;
        c.press(menu);
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.language_after);
        EXPECT_EQ(PlayerData::IsLanguageSelected(), c.selected_after);
        EXPECT_EQ(log.Texts(LogLevel::Warning),
                  *c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    }
}

// Labels on both overlays, a later one switched off, and one whose key the table lacks.
const char* LABELS = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Screen", "components": [{"type": "TextLabel"}, {"type": "LocalizedTextMesh", "m_key": "greeting"}]},
      {"name": "Later", "active": false,
       "components": [{"type": "TextLabel"}, {"type": "LocalizedTextMesh", "m_key": "greeting"}]},
      {"name": "Missing", "components": [{"type": "TextLabel", "m_text": "old"},
                                         {"type": "LocalizedTextMesh", "m_key": "absent"}]}]},
    {"name": "World", "components": [{"type": "WorldTextLabel"},
                                     {"type": "LocalizedTextMeshWorld", "m_key": "greeting"}]}]})";

class LocalizedLabels : public Localization {
protected:
    // Tries the screen label first, then the world label. The object must exist and hold one of
    // them, since neither pointer is checked.
    const std::string& Text(const std::string& path) {
        GameObject* object = h.Find(path);
        if (auto* label = object->GetComponent<TextLabel>())
            return label->Text();
        return object->GetComponent<WorldTextLabel>()->Text();
    }

    Harness h;
    ScopedLocalization localization{SystemLanguage::English, TABLE};
};

TEST_F(LocalizedLabels, ShowTheirKeysTextFromTheirStartAndFollowEveryChangeAtOnce) {
    ASSERT_TRUE(h.LoadText(LABELS)) << h.log().Dump();
    // Labels take their text when they start, in this first frame, so the key that the table lacks
    // has replaced "old" with an empty text and left a warning.
    h.Step();
    EXPECT_EQ(Text("Canvas/Screen"), "Hello");
    EXPECT_EQ(Text("World"), "Hello");
    EXPECT_EQ(Text("Canvas/Missing"), "");
    EXPECT_TRUE(
        h.log().Contains(LogLevel::Warning, "LocalizationManager:: Can not get value from key: absent"));

    // No frame runs before the next two checks: started labels are updated inside the
    // ChangeLanguage call. Later is still inactive and picks up French when it starts.
    LocalizationManager::ChangeLanguage(SystemLanguage::French);
    EXPECT_EQ(Text("Canvas/Screen"), "Bonjour");
    EXPECT_EQ(Text("World"), "Bonjour");
    h.Find("Canvas/Later")->SetActive(true);
    h.Step();
    EXPECT_EQ(Text("Canvas/Later"), "Bonjour");
}

TEST_F(LocalizedLabels, LeaveTheLanguageEventWithTheirScene) {
    ASSERT_TRUE(h.LoadText(LABELS)) << h.log().Dump();
    h.Step();
    // Screen, Missing and World listen; Later is inactive and has not started, so it is not
    // counted.
    EXPECT_EQ(LocalizationManager::OnLanguageChangedEvent.ListenerCount(), 3u);
    h.world().Destroy(h.Find("World"));
    h.Step();
    EXPECT_EQ(LocalizationManager::OnLanguageChangedEvent.ListenerCount(), 2u);
    LocalizationManager::ChangeLanguage(SystemLanguage::German);
    EXPECT_EQ(Text("Canvas/Screen"), "Hallo");
}

TEST_F(LocalizedLabels, WithoutTheirKindOfLabelAreRefusedAtLoad) {
    // The object has a label, but of the world kind, which LocalizedTextMesh does not accept. The
    // error names the field m_text, though the scene text never sets it.
    EXPECT_FALSE(h.LoadText(R"({"objects": [{"name": "A", "components": [
        {"type": "WorldTextLabel"}, {"type": "LocalizedTextMesh", "m_key": "greeting"}]}]})",
                            "bad.json"));
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("A: LocalizedTextMesh.m_text: the object needs a TextLabel"),
              std::string::npos)
        << h.Errors()[0];
}
} // namespace
