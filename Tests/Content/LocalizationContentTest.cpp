/*
 * Checks the translation table on its own, then against the labels of the scenes that use it. The
 * raw file is split by hand to test its format, while the menu test takes its expected texts from
 * the game's CSV reader. Labels come in a screen and a world variant, which are gathered into one
 * list and asked for their key through the component registry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/World.h"
#include "Platform/Render/TextLabel.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Scripts/Localization/LocalizationCSVReader.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/LocalizedTextMesh.h"
#include "Scripts/Localization/LocalizedTextMeshWorld.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/ScopedCurrent.h"
#include "Tests/Support/ScopedLocalization.h"

namespace {
// Compared with the first line as a whole, so the order of the columns matters too.
const char* const HEADER = "Key,English,Spanish,Italian,French,German,Dutch,Portuguese";
const SystemLanguage LANGUAGES[] = {
    SystemLanguage::English, SystemLanguage::Spanish, SystemLanguage::Italian,   SystemLanguage::French,
    SystemLanguage::German,  SystemLanguage::Dutch,   SystemLanguage::Portuguese};

// getline yields no piece after a trailing separator: "a,,b" gives three pieces with an empty
// middle one, but "a,b," gives two. A final newline therefore adds no empty line, and a row whose
// last text is empty shows up as one cell short.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::stringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, separator))
        pieces.push_back(piece);
    return pieces;
}

std::vector<std::string> TableLines() {
    // Binary mode keeps any carriage return in the text, so that the check for '\r' can see it on
    // each platform.
    std::ifstream file(UNIPEDE_SOURCE_DIR "/Content/text/Localization.csv", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return Split(text.str(), '\n');
}

const std::string& KeyOf(const Component& label) {
    // Reads m_key through its registered address, so both label types need a std::string field of
    // that name. The const_cast only satisfies address; nothing is written.
    return *static_cast<const std::string*>(
        ComponentRegistry::Find(label)->FindField("m_key")->address(const_cast<Component&>(label)));
}

// Every localized label of the loaded scene, switched off or not.
std::vector<Component*> Labels() {
    std::vector<LocalizedTextMesh*> screen;
    std::vector<LocalizedTextMeshWorld*> world;
    World::Current().FindObjectsByType(screen, true);
    World::Current().FindObjectsByType(world, true);
    std::vector<Component*> all(screen.begin(), screen.end());
    all.insert(all.end(), world.begin(), world.end());
    return all;
}

// The format has no quoting: a comma in a text would shift every later cell.
TEST(LocalizationContent, EveryRowHasSevenNonEmptyTextsUnderItsOwnKey) {
    const std::vector<std::string> lines = TableLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], HEADER);
    std::set<std::string> keys;
    for (size_t i = 1; i < lines.size(); ++i) {
        // Index 0 is the header, so i + 1 is the line number an editor shows.
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
        EXPECT_EQ(lines[i].find('\r'), std::string::npos);
        const std::vector<std::string> cells = Split(lines[i], ',');
        // One key and seven texts.
        ASSERT_EQ(cells.size(), 8u);
        EXPECT_TRUE(keys.insert(cells[0]).second) << "repeated key";
        for (const std::string& cell : cells)
            EXPECT_FALSE(cell.empty());
    }
}

TEST(LocalizationContent, EveryKeyAScenesLabelShowsIsInTheTable) {
    std::set<std::string> keys;
    for (const std::string& line : TableLines())
        keys.insert(Split(line, ',')[0]);
    Harness h;
    ScopedLocalization localization(SystemLanguage::English);
    for (size_t i = 0; i < h.world().SceneList().size(); ++i) {
        SCOPED_TRACE(h.world().SceneList()[i].name);
        ASSERT_TRUE(h.world().LoadSceneNow(static_cast<int>(i))) << h.log().Dump();
        for (const Component* label : Labels())
            EXPECT_TRUE(keys.count(KeyOf(*label))) << label->gameObject().Path() << ": " << KeyOf(*label);
    }
}

// What a player sees: after a language button, every text of the menu is in that language.
TEST(LocalizationContent, EveryTextOfTheMainMenuFollowsTheLanguage) {
    // Declared before the harness, so the in-memory store is current while the harness is built
    // and outlives it.
    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
    Harness h;
    ScopedLocalization localization(SystemLanguage::English);
    ASSERT_TRUE(h.world().LoadSceneNow(0)) << h.log().Dump();
    h.StepSeconds(2.0);
    LocalizationCSVReader reader;
    reader.LoadCSV();
    for (SystemLanguage language : LANGUAGES) {
        const std::string name(SystemLanguageName(language));
        SCOPED_TRACE(name);
        const LocalizationCSVReader::Dictionary table = reader.GetDictionaryValues(name);
        // No step follows before the labels are read, so they must take the new language at once.
        LocalizationManager::ChangeLanguage(language);
        int shown = 0;
        for (const Component* label : Labels()) {
            // Labels that are switched off are neither compared nor counted.
            if (!label->gameObject().ActiveInHierarchy())
                continue;
            ++shown;
            EXPECT_EQ(label->GetComponent<TextLabel>()->Text(), table.at(KeyOf(*label)))
                << label->gameObject().Path();
        }
        // The exact count catches a label that has vanished or been switched off, which the loop
        // alone would pass over.
        EXPECT_EQ(shown, 7) << "the tagline, play, exit, music, feedback, follow us and delete data";
    }
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 0) << h.log().Dump();
}
} // namespace
