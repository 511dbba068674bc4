/*
 * Checks the conversions between languages, English names and locale strings, and then the device
 * language built on them. The fixture tests feed a preferred-locale list through an SDL hint and
 * read the answer from DeviceLanguage, with an override taking precedence over that list while it
 * is set.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "Platform/App/CommandLine.h"
#include "Platform/Services/DeviceLanguage.h"
#include "Platform/Services/SystemLanguage.h"

namespace {
TEST(SystemLanguage, EveryValueGoesToItsEnglishNameAndBackExactly) {
    // The bound relies on Unknown being the last enumerator; a value added after it would go
    // unchecked.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        const std::string name(SystemLanguageName(language));
        SCOPED_TRACE(name);
        EXPECT_EQ(SystemLanguageFromName(name), language);
    }
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Portuguese), "Portuguese");
    // Name lookup is exact: case, surrounding spaces and a region suffix each turn a match into
    // nullopt.
    for (const char* near_miss : {"french", "FRENCH", "French ", " French", "", "Portuguese (Brazil)"})
        EXPECT_EQ(SystemLanguageFromName(near_miss), std::nullopt) << near_miss;
}

struct LocaleCase {
    const char* locale;
    SystemLanguage language;
};

TEST(SystemLanguage, LocalesNameTheirLanguageByItsCode) {
    // The code ends at "_", "-", "." or "@" and its case is ignored, while a longer word such as
    // "english" is not cut down to "en". The older code "iw" still means Hebrew, and "nb" counts
    // as Norwegian.
    const LocaleCase cases[] = {
        {"ja", SystemLanguage::Japanese},
        {"ja_JP", SystemLanguage::Japanese},
        {"pt_BR", SystemLanguage::Portuguese},
        {"pt-PT", SystemLanguage::Portuguese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"DE", SystemLanguage::German},
        {"nl", SystemLanguage::Dutch},
        {"iw", SystemLanguage::Hebrew},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr@latin", SystemLanguage::Serbian},
        {"eo", SystemLanguage::Unknown},
        {"C", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
    };
    for (const LocaleCase& c : cases)
        EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
}

class DeviceLanguageTest : public ::testing::Test {
protected:
    // The hint and the override are process-wide, so leaving either set would change the answer in
    // later tests.
    void TearDown() override {
        SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
        DeviceLanguage::SetOverride(std::nullopt);
    }
};

TEST_F(DeviceLanguageTest, IsTheFirstPreferredLocaleThatNamesALanguage) {
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "ja_JP");
    EXPECT_EQ(DeviceLanguage::Get(), SystemLanguage::Japanese);
    // "eo" gives Unknown and is passed over, so "pt_BR" decides before "en_US" is reached.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "eo,pt_BR,en_US");
    EXPECT_EQ(DeviceLanguage::Get(), SystemLanguage::Portuguese);
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "eo");
    EXPECT_EQ(DeviceLanguage::Get(), SystemLanguage::Unknown);
}

TEST_F(DeviceLanguageTest, TheLangOptionReportsItsLanguageInPlaceOfTheDevices) {
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "ja_JP");
    RunOptions options;
    std::string error;
    const char* argv[] = {"unipede", "--lang", "French"};
    ASSERT_TRUE(CommandLine::Parse(3, argv, options, error)) << error;
    DeviceLanguage::SetOverride(options.lang);
    EXPECT_EQ(DeviceLanguage::Get(), SystemLanguage::French);
    // Lifting the override uncovers the hint, which is still "ja_JP".
    DeviceLanguage::SetOverride(std::nullopt);
    EXPECT_EQ(DeviceLanguage::Get(), SystemLanguage::Japanese);

    const char* lower_case[] = {"unipede", "--lang", "french"};
    EXPECT_FALSE(CommandLine::Parse(3, lower_case, options, error));
    EXPECT_NE(error.find("English name"), std::string::npos) << error;
}
} // namespace
