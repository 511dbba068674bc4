#include "Platform/Data/ContentJson.h"

#include "Platform/Core/TextExcerpt.h"

namespace {
// The parser's own messages quote what it last read, which may be a whole long text.
constexpr size_t LONGEST_PARSER_MESSAGE = 200;
} // namespace

bool ContentJson::Parse(std::string_view text, nlohmann::json& out, std::string& error) {
    using Event = nlohmann::json::parse_event_t;
    bool too_deep = false;
    auto depth_check = [&too_deep](int depth, Event event, nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= MAX_DEPTH)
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
        error = "nests deeper than " + std::to_string(MAX_DEPTH) + " levels of arrays and objects";
        return false;
    }
    return true;
}
