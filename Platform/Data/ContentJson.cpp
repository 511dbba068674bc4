#include "Platform/Data/ContentJson.h"

#include "Platform/Core/TextExcerpt.h"
#include "Platform/Data/PlainJsonReader.h"

namespace {
// The parser's own messages quote what it last read, which may be a whole long text.
constexpr size_t LONGEST_PARSER_MESSAGE = 200;

// Whether the brackets outside strings and comments nest to depth anywhere: a quick look that
// lets the usual text go to the parser without a check at every value.
bool NestsTo(std::string_view text, int depth) {
    int open = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                i += text[i] == '\\' ? 1 : 0;
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            // To the line's end, or to the last character of the "*/".
            const size_t end = text[i + 1] == '/' ? text.find('\n', i) : text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + (text[i + 1] == '/' ? 0 : 1);
        } else if (c == '[' || c == '{') {
            if (++open >= depth)
                return true;
        } else if (c == ']' || c == '}') {
            --open;
        }
    }
    return false;
}

bool ParseChecked(std::string_view text, nlohmann::json& out, std::string& error) {
    using Event = nlohmann::json::parse_event_t;
    bool too_deep = false;
    auto depth_check = [&too_deep](int depth, Event event, nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= ContentJson::MAX_DEPTH)
            too_deep = true;
        return !too_deep; // drop everything once too deep: it is refused anyway
    };
    try {
        out = nlohmann::json::parse(text, depth_check, true, true);
    } catch (const nlohmann::json::exception& e) {
        error = "malformed JSON: " + TextExcerpt::Of(e.what(), LONGEST_PARSER_MESSAGE);
        return false;
    }
    if (too_deep) {
        out = nullptr;
        error =
            "nests deeper than " + std::to_string(ContentJson::MAX_DEPTH) + " levels of arrays and objects";
        return false;
    }
    return true;
}
} // namespace

bool ContentJson::Parse(std::string_view text, nlohmann::json& out, std::string& error) {
    // Most content reads quickly; whatever the quick reader leaves goes to the full parser.
    nlohmann::json plain;
    if (PlainJsonReader::Read(text, plain, MAX_DEPTH)) {
        out = std::move(plain);
        return true;
    }
    // A text that may nest too deep is parsed with a check at every value, which drops it in time.
    if (NestsTo(text, MAX_DEPTH))
        return ParseChecked(text, out, error);
    try {
        out = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        error = "malformed JSON: " + TextExcerpt::Of(e.what(), LONGEST_PARSER_MESSAGE);
        return false;
    }
    return true;
}
