/*
 * Writes a few files into a temporary content folder and loads them as text resources by bare
 * name. A name that is a path, leads out of the folder or matches no file must give null and one
 * logged error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Data/Resources.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace {
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line endings as given, which the byte comparison relies on.
    std::ofstream(file, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetContentFolder(content.Path());
        Write(content / "text/Table.csv", "Key,English\r\nhello,Hello\r\n");
        Write(content / "text/Notes.txt", "plain");
        Write(outside / "secret.csv", "not a resource");
    }
    // The folder is a global setting, so it is cleared for the tests that follow.
    void TearDown() override { Resources::SetContentFolder({}); }

    TempFolder content;
    TempFolder outside;
    LogCapture log;
};

TEST_F(ResourcesTest, ATextResourceIsItsFileByNameWithItsBytesAsTheyAre) {
    const auto table = Resources::LoadText("Table");
    ASSERT_NE(table, nullptr) << log.Dump();
    EXPECT_EQ(table->Name(), "Table");
    EXPECT_EQ(table->text(), "Key,English\r\nhello,Hello\r\n");
    ASSERT_NE(Resources::LoadText("Notes"), nullptr);
    EXPECT_EQ(Resources::LoadText("Notes")->text(), "plain");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, ANameThatIsNotAPlainFileNameOfTheFolderFindsNothing) {
    // The name Linked is plain, but its file leads outside the folder.
    std::filesystem::create_symlink(outside / "secret.csv", content / "text/Linked.csv");
    // From the text folder, two steps up lead to the parent of the content folder, where the other
    // temporary folder is looked for.
    const std::string escapes = "../../" + outside.Path().filename().string() + "/secret";
    for (const std::string& name :
         {std::string("Missing"), std::string(""), std::string(".."), escapes, (outside / "secret").string(),
          std::string("text/Table"), std::string("..\\Table"), std::string("Linked")}) {
        log.Clear();
        EXPECT_EQ(Resources::LoadText(name), nullptr) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
    }
}
} // namespace
