#pragma once
#include <memory>
#include <string>
#include <unordered_map>

class TextAsset;

// Reads the "Localization" table: one line per key, one column per language, cells split at
// every comma with no quoting and nothing trimmed. Row 0 is the header, whose cells name the
// languages; cell 0 of every row is the key.
class LocalizationCSVReader {
public:
    using Dictionary = std::unordered_map<std::string, std::string>;

    static constexpr const char* RESOURCE_NAME = "Localization";

    // Loads the text resource "Localization"; a key that repeats, and each line that is not valid
    // UTF-8, is reported here, once.
    void LoadCSV();
    // The table of the language whose name the header cell contains (the first such cell): every
    // row long enough to have that cell gives its key and text. A repeated key keeps its first row.
    Dictionary GetDictionaryValues(const std::string& language) const;

private:
    void WarnRepeatedKeys() const;
    void WarnInvalidText() const;

    std::shared_ptr<const TextAsset> m_csv_file;
    // NOTE: both are split on as single bytes of the UTF-8 text, which holds for these two.
    char16_t m_line_separator = u'\n';
    char16_t m_field_separator = u',';
};
