#pragma once
#include <optional>
#include <string_view>

// The human languages a device may report, each with its English name ("English", "Portuguese").
// Unknown stands for a language outside this list.
enum class SystemLanguage : int {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Irish,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Malay,
    Norwegian,
    Persian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Serbian,
    Slovak,
    Slovenian,
    Spanish,
    Swahili,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Welsh,
    Unknown,
};

// The English name: "English", "Spanish", ..., "Unknown".
std::string_view SystemLanguageName(SystemLanguage language);
// The language of exactly that English name (case-sensitive); none for any other text.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);
// The language of a locale's language code ("pt", "pt_BR", "pt-BR"); Unknown for a code of none.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
