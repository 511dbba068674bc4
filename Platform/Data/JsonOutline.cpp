/*
 * Cuts a JSON object or array into views of its parts with one forward cursor, without converting
 * values. Members and Elements give ListOf the brackets and a step that reads one item, and ListOf
 * drives the cursor through the commas to the end of the text. The views point into the caller's
 * text, which must outlive them. One failed step ends the whole outline, since the cursor does not
 * go back.
 */
#include "Platform/Data/JsonOutline.h"

namespace {
// Reads one text from the front; each step returns false where the text is not what it expects.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_text(text) {}

    bool AtEnd() {
        SkipSpace();
        return m_at == m_text.size();
    }
    // Leaves the cursor on the character when it is another one, so ListOf can try the closing
    // bracket first and the comma after it.
    bool Take(char wanted) {
        SkipSpace();
        if (m_at == m_text.size() || m_text[m_at] != wanted)
            return false;
        ++m_at;
        return true;
    }
    // A string without escapes, as PlainString reads it.
    std::optional<std::string_view> Key() {
        const std::optional<std::string_view> value = Value();
        return value ? JsonOutline::PlainString(*value) : std::nullopt;
    }
    std::optional<std::string_view> Value() {
        SkipSpace();
        // Taken after the space, so the view starts on the value's first character and ends right
        // after its last.
        const size_t start = m_at;
        if (!SkipValue())
            return std::nullopt;
        return m_text.substr(start, m_at - start);
    }

private:
    void SkipSpace() {
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
                ++m_at;
            else if (c != '/')
                return;
            else if (m_text.substr(m_at, 2) == "//")
                m_at = std::min(m_text.find('\n', m_at), m_text.size());
            else if (m_text.substr(m_at, 2) == "/*")
                m_at = std::min(m_text.find("*/", m_at + 2), m_text.size() - 2) + 2;
            else
                return;
        }
    }
    bool SkipString() {
        if (m_at == m_text.size() || m_text[m_at] != '"')
            return false;
        for (++m_at; m_at < m_text.size(); ++m_at) {
            // The character after a backslash is stepped over as well, so an escaped quote does
            // not end the string.
            if (m_text[m_at] == '\\')
                ++m_at;
            else if (m_text[m_at] == '"')
                return ++m_at, true;
        }
        return false;
    }
    // A string, a scalar, or an object or array to its matching end.
    bool SkipValue() {
        // Counts both kinds of bracket together: {"a": [1, 2]} goes 1, 2, 1, 0 and ends there. A
        // lone string or scalar stays at 0 and ends after one turn.
        int depth = 0;
        do {
            SkipSpace();
            if (m_at == m_text.size())
                return false;
            const char c = m_text[m_at];
            if (c == '"') {
                if (!SkipString())
                    return false;
            } else if (c == '{' || c == '[') {
                ++depth, ++m_at;
            } else if (c == '}' || c == ']') {
                if (--depth < 0)
                    return false;
                ++m_at;
            } else if (c == ',' || c == ':') {
                if (depth == 0)
                    return false;
                ++m_at;
            } else if (!SkipScalar()) {
                return false;
            }
        } while (depth > 0);
        return true;
    }
    bool SkipScalar() {
        const size_t start = m_at;
        while (m_at < m_text.size() && !EndsScalar(m_text[m_at]))
            ++m_at;
        // An empty run fails, as on a '/' that opens no comment; inside brackets SkipValue would
        // otherwise loop on it without moving.
        return m_at > start;
    }
    static bool EndsScalar(char c) {
        switch (c) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case ',':
        case ':':
        case '{':
        case '}':
        case '[':
        case ']':
        case '"':
        case '/':
            return true;
        default:
            return false;
        }
    }

    std::string_view m_text;
    size_t m_at = 0;
};
} // namespace

namespace {
// The items between open and close, separated by commas, each taken by read from the cursor.
template <typename Item, typename Read>
std::optional<std::vector<Item>> ListOf(std::string_view text, char open, char close, Read read) {
    Cursor cursor(text);
    std::vector<Item> items;
    if (!cursor.Take(open))
        return std::nullopt;
    for (bool more = !cursor.Take(close); more; more = !cursor.Take(close)) {
        // The closing bracket was tried just before, so after the first item a comma must follow.
        // In [1,] the read then meets ']' and fails.
        if (!items.empty() && !cursor.Take(','))
            return std::nullopt;
        std::optional<Item> item = read(cursor);
        if (!item)
            return std::nullopt;
        items.push_back(*item);
    }
    if (!cursor.AtEnd())
        return std::nullopt;
    return items;
}
} // namespace

std::optional<std::vector<JsonOutline::Member>> JsonOutline::Members(std::string_view text) {
    return ListOf<Member>(text, '{', '}', [](Cursor& cursor) -> std::optional<Member> {
        const std::optional<std::string_view> key = cursor.Key();
        if (!key || !cursor.Take(':'))
            return std::nullopt;
        const std::optional<std::string_view> value = cursor.Value();
        if (!value)
            return std::nullopt;
        return Member{*key, *value};
    });
}

std::optional<std::vector<std::string_view>> JsonOutline::Elements(std::string_view text) {
    return ListOf<std::string_view>(text, '[', ']', [](Cursor& cursor) { return cursor.Value(); });
}

std::optional<std::string_view> JsonOutline::PlainString(std::string_view value) {
    // A text of one quote has it as both front and back, hence the length check.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return std::nullopt;
    const std::string_view inner = value.substr(1, value.size() - 2);
    if (inner.find_first_of("\\\"") != std::string_view::npos)
        return std::nullopt;
    return inner;
}
