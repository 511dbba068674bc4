/*
 * Turns a comma-separated text resource into a key-to-text dictionary for one language at a time.
 * LoadCSV comes first: it stores the file that the other methods read and runs both checks over
 * it, so their warnings do not repeat for each language read afterwards. Every pass splits the
 * text anew into views of the loaded file, while the dictionary holds its own strings.
 */
#include "Scripts/Localization/LocalizationCSVReader.h"

#include <string_view>
#include <unordered_set>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Core/TextExcerpt.h"
#include "Platform/Core/TextLimit.h"
#include "Platform/Core/Utf8.h"
#include "Platform/Data/Resources.h"

namespace {
// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char16_t separator) {
    std::vector<std::string_view> pieces;
    const char byte = static_cast<char>(separator);
    size_t begin = 0;
    for (size_t end = text.find(byte); end != std::string_view::npos; end = text.find(byte, begin)) {
        pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    // The tail is added even when it is empty, so there is at least one piece: "a,,b" gives a, an
    // empty piece and b, and an empty text gives one empty piece. Callers rely on this when they
    // take element 0 unchecked.
    pieces.push_back(text.substr(begin));
    return pieces;
}

// A text longer than any label may draw is left out, with a warning naming its line.
bool FitsTextLimit(std::string_view text, size_t line, const std::string& language) {
    if (text.size() <= TextLimit::MAX_BYTES)
        return true;
    Log::Warning("LocalizationCSVReader:: Line " + std::to_string(line) + ": the " + language + " text has " +
                 std::to_string(text.size()) + " bytes, more than " + std::to_string(TextLimit::MAX_BYTES) +
                 "; it is left out");
    return false;
}
} // namespace

void LocalizationCSVReader::LoadCSV() {
    m_csv_file = Resources::LoadText(RESOURCE_NAME);
    WarnRepeatedKeys();
    WarnInvalidText();
}

LocalizationCSVReader::Dictionary
LocalizationCSVReader::GetDictionaryValues(const std::string& language) const {
    Dictionary dictionary;
    if (!m_csv_file)
        return dictionary;
    const std::vector<std::string_view> lines = Split(m_csv_file->text(), m_line_separator);
    const std::vector<std::string_view> header = Split(lines[0], m_field_separator);
    size_t column = 0;
    // The cell only has to contain the name, so other characters around it do not prevent a match.
    while (column < header.size() && header[column].find(language) == std::string_view::npos)
        ++column;
    if (column == header.size()) {
        Log::Warning("LocalizationCSVReader:: No column for " + language + " language");
        return dictionary;
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> cells = Split(lines[i], m_field_separator);
        if (column < cells.size() && FitsTextLimit(cells[column], i + 1, language))
            dictionary.emplace(cells[0], cells[column]);
    }
    return dictionary;
}

void LocalizationCSVReader::WarnRepeatedKeys() const {
    if (!m_csv_file)
        return;
    const std::vector<std::string_view> lines = Split(m_csv_file->text(), m_line_separator);
    std::unordered_set<std::string_view> keys, reported;
    for (size_t i = 1; i < lines.size(); ++i) {
        // Two blank lines would otherwise count as a repeated empty key.
        if (lines[i].empty())
            continue;
        const std::string_view key = Split(lines[i], m_field_separator)[0];
        // The second set holds the keys already reported: a key on three rows fails its first
        // insert twice but is logged once.
        if (!keys.insert(key).second && reported.insert(key).second)
            Log::Warning("LocalizationCSVReader:: Repeated key: " + TextExcerpt::Of(key) +
                         ", its first row is kept");
    }
}

// The font cannot draw a text that is not UTF-8; the row keeps it as it is.
void LocalizationCSVReader::WarnInvalidText() const {
    if (!m_csv_file)
        return;
    const std::vector<std::string_view> lines = Split(m_csv_file->text(), m_line_separator);
    for (size_t i = 0; i < lines.size(); ++i)
        if (!Utf8::IsValid(lines[i]))
            Log::Warning("LocalizationCSVReader:: Line " + std::to_string(i + 1) + " is not valid UTF-8");
}
