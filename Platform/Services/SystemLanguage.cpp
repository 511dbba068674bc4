/*
 * Translates between languages, their English names and locale codes through one table that each
 * lookup scans from the top. The same names are registered with ComponentRegistry during static
 * initialization, so a row added to the table reaches the lookups and the registry together.
 */
#include "Platform/Services/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Platform/Core/ComponentRegistry.h"

namespace {
// One row of the table. A language with fewer than three codes leaves the other slots as empty
// views, which SystemLanguageFromLocale() has to skip.
struct LanguageEntry {
    SystemLanguage language;
    std::string_view name;
    // ISO 639-1 codes, and the older ones some systems still report.
    std::array<std::string_view, 3> codes;
};

// Codes must be written in lowercase, since only the locale's side is lowered when they are
// compared. The Unknown row has no codes, so no locale matches it, yet its name can be looked up
// like the others.
constexpr LanguageEntry LANGUAGES[] = {
    {SystemLanguage::Afrikaans, "Afrikaans", {"af"}},
    {SystemLanguage::Arabic, "Arabic", {"ar"}},
    {SystemLanguage::Basque, "Basque", {"eu"}},
    {SystemLanguage::Belarusian, "Belarusian", {"be"}},
    {SystemLanguage::Bulgarian, "Bulgarian", {"bg"}},
    {SystemLanguage::Catalan, "Catalan", {"ca"}},
    {SystemLanguage::Chinese, "Chinese", {"zh"}},
    {SystemLanguage::Croatian, "Croatian", {"hr"}},
    {SystemLanguage::Czech, "Czech", {"cs"}},
    {SystemLanguage::Danish, "Danish", {"da"}},
    {SystemLanguage::Dutch, "Dutch", {"nl"}},
    {SystemLanguage::English, "English", {"en"}},
    {SystemLanguage::Estonian, "Estonian", {"et"}},
    {SystemLanguage::Faroese, "Faroese", {"fo"}},
    {SystemLanguage::Finnish, "Finnish", {"fi"}},
    {SystemLanguage::French, "French", {"fr"}},
    {SystemLanguage::German, "German", {"de"}},
    {SystemLanguage::Greek, "Greek", {"el"}},
    {SystemLanguage::Hebrew, "Hebrew", {"he", "iw"}},
    {SystemLanguage::Hindi, "Hindi", {"hi"}},
    {SystemLanguage::Hungarian, "Hungarian", {"hu"}},
    {SystemLanguage::Icelandic, "Icelandic", {"is"}},
    {SystemLanguage::Indonesian, "Indonesian", {"id", "in"}},
    {SystemLanguage::Irish, "Irish", {"ga"}},
    {SystemLanguage::Italian, "Italian", {"it"}},
    {SystemLanguage::Japanese, "Japanese", {"ja"}},
    {SystemLanguage::Korean, "Korean", {"ko"}},
    {SystemLanguage::Latvian, "Latvian", {"lv"}},
    {SystemLanguage::Lithuanian, "Lithuanian", {"lt"}},
    {SystemLanguage::Malay, "Malay", {"ms"}},
    {SystemLanguage::Norwegian, "Norwegian", {"no", "nb", "nn"}},
    {SystemLanguage::Persian, "Persian", {"fa"}},
    {SystemLanguage::Polish, "Polish", {"pl"}},
    {SystemLanguage::Portuguese, "Portuguese", {"pt"}},
    {SystemLanguage::Romanian, "Romanian", {"ro"}},
    {SystemLanguage::Russian, "Russian", {"ru"}},
    {SystemLanguage::Serbian, "Serbian", {"sr"}},
    {SystemLanguage::Slovak, "Slovak", {"sk"}},
    {SystemLanguage::Slovenian, "Slovenian", {"sl"}},
    {SystemLanguage::Spanish, "Spanish", {"es"}},
    {SystemLanguage::Swahili, "Swahili", {"sw"}},
    {SystemLanguage::Swedish, "Swedish", {"sv"}},
    {SystemLanguage::Thai, "Thai", {"th"}},
    {SystemLanguage::Turkish, "Turkish", {"tr"}},
    {SystemLanguage::Ukrainian, "Ukrainian", {"uk"}},
    {SystemLanguage::Vietnamese, "Vietnamese", {"vi"}},
    {SystemLanguage::Welsh, "Welsh", {"cy"}},
    {SystemLanguage::Unknown, "Unknown", {}},
};

// Scene data names languages by their English names.
[[maybe_unused]] const bool s_language_names = [] {
    // The lambda runs once, while this file's statics are initialized; the bool exists to trigger
    // that call.
    std::vector<std::pair<std::string, SystemLanguage>> values;
    for (const LanguageEntry& entry : LANGUAGES)
        values.emplace_back(std::string(entry.name), entry.language);
    return ComponentRegistry::AddEnum<SystemLanguage>("SystemLanguage", std::move(values));
}();

// Changes only A to Z and, unlike tolower(), does not depend on the C locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const LanguageEntry& entry : LANGUAGES)
        if (entry.language == language)
            return entry.name;
    // Reached only by a number cast to the enum, as each enumerator has a row.
    return "Unknown";
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (const LanguageEntry& entry : LANGUAGES)
        if (entry.name == name)
            return entry.language;
    // Distinct from SystemLanguage::Unknown, which is the answer for the text "Unknown".
    return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Cuts at the first separator: "pt_BR.UTF-8" gives "pt". Without a separator the search
    // returns npos and the whole text is the code.
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    // Sizes are compared first because std::equal reads as many characters from known as code has.
    // The check for an empty known matters for a locale such as "" or "_BR": its code is empty
    // too, and would match the unused slots of the first row, Afrikaans.
    for (const LanguageEntry& entry : LANGUAGES)
        for (std::string_view known : entry.codes)
            if (!known.empty() && known.size() == code.size() &&
                std::equal(code.begin(), code.end(), known.begin(),
                           [](char a, char b) { return Lower(a) == b; }))
                return entry.language;
    return SystemLanguage::Unknown;
}
