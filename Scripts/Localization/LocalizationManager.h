#pragma once
#include <array>
#include <map>
#include <string>
#include <utility>

#include "Platform/Core/Event.h"
#include "Platform/Services/SystemLanguage.h"
#include "Scripts/Localization/LocalizationCSVReader.h"

// The texts of the game in the current language. The first lookup reads the "Localization"
// table into one table per supported language and starts in the device's language, or English
// when the device's is not supported. The state lives for the whole run.
class LocalizationManager {
public:
    LocalizationManager() = delete;

    using Dictionary = LocalizationCSVReader::Dictionary;

    // Makes a supported language current, saves its name and raises OnLanguageChangedEvent; an
    // unsupported one is only reported. Does not build the tables.
    static void ChangeLanguage(SystemLanguage new_language);
    // The key's text in the current language; empty (with a warning) when the key is missing.
    static const std::string& GetLocalizedValue(const std::string& key);
    // The length of the key's longest text over the languages: the room a label keeps for it.
    static size_t LongestValueLength(const std::string& key);
    // The language of lookups; the first call builds the tables, as a lookup does.
    static SystemLanguage CurrentLanguage();

    // Raised after each successful language change.
    inline static Event<> OnLanguageChangedEvent;

    // Builds the tables unless they are built.
    static void Load();

    // Back to the state at launch: no tables, English. Tests start each case from it.
    static void Reset();

private:
    static void Initialize();
    static bool IsLanguageSupported(SystemLanguage language);
    // The seven tables, in the supported languages' order.
    static std::array<std::pair<SystemLanguage, Dictionary*>, 7> Tables();

    inline static SystemLanguage s_current_language = SystemLanguage::English;
    inline static std::map<SystemLanguage, const Dictionary*> m_languages_values;
    inline static Dictionary m_english_dictionary;
    inline static Dictionary m_spanish_dictionary;
    inline static Dictionary m_italian_dictionary;
    inline static Dictionary m_french_dictionary;
    inline static Dictionary m_german_dictionary;
    inline static Dictionary m_dutch_dictionary;
    inline static Dictionary m_portuguese_dictionary;
    static constexpr std::array<SystemLanguage, 7> s_supported_languages = {
        SystemLanguage::English, SystemLanguage::Spanish, SystemLanguage::Italian,   SystemLanguage::French,
        SystemLanguage::German,  SystemLanguage::Dutch,   SystemLanguage::Portuguese};
    inline static bool m_is_initialized = false;
};
