/*
 * Keeps one dictionary per supported language, fills them all from the CSV reader in one go and
 * answers lookups from the current language's. Lookups pass through Load, which runs Initialize
 * the first time and again after a Reset. The lookup map holds pointers to the static
 * dictionaries, not copies, so the two are filled and cleared together.
 */
#include "Scripts/Localization/LocalizationManager.h"

#include <algorithm>

#include "Platform/Core/Log.h"
#include "Platform/Services/DeviceLanguage.h"
#include "Scripts/Player/PlayerData.h"

std::array<std::pair<SystemLanguage, LocalizationManager::Dictionary*>, 7> LocalizationManager::Tables() {
    return {{{SystemLanguage::English, &m_english_dictionary},
             {SystemLanguage::Spanish, &m_spanish_dictionary},
             {SystemLanguage::Italian, &m_italian_dictionary},
             {SystemLanguage::French, &m_french_dictionary},
             {SystemLanguage::German, &m_german_dictionary},
             {SystemLanguage::Dutch, &m_dutch_dictionary},
             {SystemLanguage::Portuguese, &m_portuguese_dictionary}}};
}

void LocalizationManager::Initialize() {
    LocalizationCSVReader reader;
    reader.LoadCSV();
    m_languages_values = {};
    // The reader searches the header for this name, the same one that ChangeLanguage saves. A
    // language without a column gets an empty dictionary, and its lookups then end in the warning
    // for a missing key.
    for (auto [language, table] : Tables())
        *table = reader.GetDictionaryValues(std::string(SystemLanguageName(language)));
    for (auto [language, table] : Tables())
        m_languages_values.emplace(language, table);
    const SystemLanguage device = DeviceLanguage::Get();
    // The fallback keeps the current language among those that have a table.
    s_current_language = IsLanguageSupported(device) ? device : SystemLanguage::English;
    m_is_initialized = true;
}

bool LocalizationManager::IsLanguageSupported(SystemLanguage language) {
    return std::find(s_supported_languages.begin(), s_supported_languages.end(), language) !=
           s_supported_languages.end();
}

void LocalizationManager::ChangeLanguage(SystemLanguage new_language) {
    if (!IsLanguageSupported(new_language)) {
        Log::Warning("LocalizationMenu:: Can not find " + std::string(SystemLanguageName(new_language)) +
                     " language");
        return;
    }
    s_current_language = new_language;
    PlayerData::SetCurrentLanguage(std::string(SystemLanguageName(new_language)));
    // Raised last, because listeners read the current language back from here.
    OnLanguageChangedEvent.Raise();
}

const std::string& LocalizationManager::GetLocalizedValue(const std::string& key) {
    // The result is a reference, so a missing key needs a string that outlives the call.
    // References into the tables end when Reset clears them.
    static const std::string empty;
    Load();
    const auto table = m_languages_values.find(s_current_language);
    if (table != m_languages_values.end()) {
        const auto text = table->second->find(key);
        if (text != table->second->end())
            return text->second;
    }
    Log::Warning("LocalizationManager:: Can not get value from key: " + key);
    return empty;
}

size_t LocalizationManager::LongestValueLength(const std::string& key) {
    Load();
    size_t longest = 0;
    // Counts bytes of UTF-8, not characters: "é" counts as 2. A key that no table has gives 0,
    // without a warning.
    for (const auto& [language, table] : m_languages_values)
        if (const auto text = table->find(key); text != table->end())
            longest = std::max(longest, text->second.size());
    return longest;
}

void LocalizationManager::Load() {
    if (!m_is_initialized)
        Initialize();
}

SystemLanguage LocalizationManager::CurrentLanguage() {
    Load();
    return s_current_language;
}

void LocalizationManager::Reset() {
    s_current_language = SystemLanguage::English;
    m_languages_values.clear();
    for (auto [language, table] : Tables())
        table->clear();
    // With the flag down, the next lookup builds the tables again. Listeners of the change event
    // stay subscribed and are not told of the reset.
    m_is_initialized = false;
}
