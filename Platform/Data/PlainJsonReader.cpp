/*
 * Reads JSON in one forward pass by recursive descent and gives up at the first thing it does not
 * handle. Value looks at one character and picks the reader; Object and Array go through the
 * shared List loop and come back to Value one level deeper. Each step moves the same position and
 * returns false to abandon the whole read, so nothing is ever retried. With a null output the same
 * steps only check the text, which is how Split finds elements without building a document.
 */
#include "Platform/Data/PlainJsonReader.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using json = nlohmann::json;

namespace {
// More digits might not fit the integer types, which the full parser turns into a float.
constexpr size_t LONGEST_INTEGER = 18;
// Longer floats go to the full parser, which has room for any.
constexpr size_t LONGEST_FLOAT = 63;

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the well-formed UTF-8 sequence at text[i] (a lead byte of 0x80 or more), or 0.
size_t Utf8Length(std::string_view text, size_t i) {
    // Gives 0 past the end, which lies outside the ranges below, so a sequence cut off by the end
    // of the text is refused without reading beyond it.
    const auto byte = [&](size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const auto in = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
    const unsigned lead = byte(0);
    // Leads 0xC0 and 0xC1 could only spell ASCII in two bytes, so they fall through to 0, as do
    // stray continuation bytes.
    if (in(lead, 0xC2, 0xDF))
        return in(byte(1), 0x80, 0xBF) ? 2 : 0;
    if (in(lead, 0xE0, 0xEF)) {
        // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one above 0x9F
        // would be a surrogate. E2 82 AC passes with length 3.
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(lead, 0xF0, 0xF4)) {
        // The same for four bytes: 0xF0 needs 0x90 or more to avoid an overlong form, and 0xF4 at
        // most 0x8F to stay within U+10FFFF.
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

class Reader {
public:
    Reader(std::string_view text, int max_depth) : m_text(text), m_max_depth(max_depth) {}

    // The document itself is at depth 0. AtEnd refuses text left over after the value, such as a
    // second value.
    bool Document(json& out) { return Value(&out, 0) && AtEnd(); }

    // The top-level object's members, each checked; the elements of the last array under key.
    bool Split(std::string_view key, std::vector<std::string_view>& elements) {
        bool found = false;
        if (!SkipSpace() || End() || Peek() != '{')
            return false;
        const bool members = Members([&](std::string_view name) {
            // Members of the top-level object are at depth 1, the same as when Document reads them
            // through Object.
            if (name != key)
                return Value(nullptr, 1);
            // A repeated key starts over: {"a": [1], "a": [2]} yields only 2, and a later "a" that
            // is no array makes found false again.
            elements.clear();
            found = SkipSpace() && !End() && Peek() == '[';
            return found ? List(']', [&] { return Element(elements); }) : Value(nullptr, 1);
        });
        return members && found && AtEnd();
    }

private:
    bool AtEnd() { return SkipSpace() && m_at == m_text.size(); }

    bool Element(std::vector<std::string_view>& elements) {
        if (!SkipSpace())
            return false;
        // Taken after the space and comments, so the element's view starts on its first character.
        const size_t start = m_at;
        // The object and its array are two levels already, so the element starts at depth 2 to
        // meet the same limit as in a full read.
        if (!Value(nullptr, 2))
            return false;
        elements.push_back(m_text.substr(start, m_at - start));
        return true;
    }

    bool End() const { return m_at >= m_text.size(); }
    // Does not check the range: callers test End first.
    char Peek() const { return m_text[m_at]; }

    // Whitespace and comments; false on a comment the full parser must judge.
    bool SkipSpace() {
        // Reaching the end counts as success, so callers that need a character must still test
        // End.
        while (!End()) {
            const char c = Peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++m_at;
            } else if (c == '/') {
                if (m_at + 1 >= m_text.size())
                    return false;
                if (m_text[m_at + 1] == '/') {
                    // Stops on the line break itself, which the next turn skips as whitespace;
                    // without one the comment runs to the end of the text.
                    const size_t end = m_text.find_first_of("\n\r", m_at + 2);
                    m_at = end == std::string_view::npos ? m_text.size() : end;
                } else if (m_text[m_at + 1] == '*') {
                    const size_t end = m_text.find("*/", m_at + 2);
                    if (end == std::string_view::npos)
                        return false;
                    m_at = end + 2;
                } else {
                    return false;
                }
            } else {
                return true;
            }
        }
        return true;
    }

    // out null: only checks that the value is plain.
    bool Value(json* out, int depth) {
        if (!SkipSpace() || End())
            return false;
        switch (Peek()) {
        case '{':
            // The limit is tested before descending, which bounds the recursion. With a max_depth
            // of 400, 399 nested levels pass and the 400th bracket is refused.
            return depth + 1 < m_max_depth && Object(out, depth + 1);
        case '[':
            return depth + 1 < m_max_depth && Array(out, depth + 1);
        case '"': {
            std::string_view text;
            if (!String(text))
                return false;
            if (out)
                *out = std::string(text);
            return true;
        }
        case 't':
            return Literal("true", out, true);
        case 'f':
            return Literal("false", out, false);
        case 'n':
            return Literal("null", out, nullptr);
        default:
            // Number refuses whatever does not begin with a digit or a minus sign and a digit, so
            // stray characters end here too.
            return Number(out);
        }
    }

    template <typename T>
    bool Literal(std::string_view word, json* out, T value) {
        // substr shortens itself at the end of the text, so a cut-off word compares unequal. What
        // follows the word is left to the caller: in [nullx] List finds 'x' instead of a comma.
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        if (out)
            *out = value;
        return true;
    }

    bool Object(json* out, int depth) {
        // The output becomes an object first, and members then points to the map inside it; it
        // stays valid because only the map's entries are written from here on.
        json::object_t* members = out ? &(*out = json::object()).get_ref<json::object_t&>() : nullptr;
        // A repeated key keeps its last value, as the full parser does.
        return Members([&](std::string_view key) {
            // operator[] finds the existing entry of a repeated key and Value assigns over it, so
            // {"a": 1, "a": 2} ends with 2.
            return Value(members ? &(*members)[std::string(key)] : nullptr, depth);
        });
    }

    bool Array(json* out, int depth) {
        json::array_t* elements = out ? &(*out = json::array()).get_ref<json::array_t&>() : nullptr;
        // The new element's address holds only until the next emplace_back may move the array;
        // each value is complete by then.
        return List(']', [&] { return Value(elements ? &elements->emplace_back() : nullptr, depth); });
    }

    // From the '{' to its '}': read_value reads each member's value after its key and colon.
    template <typename ReadValue>
    bool Members(ReadValue read_value) {
        return List('}', [&] {
            std::string_view key;
            // The order matters: String needs the position on the opening quote, and every Peek
            // needs a successful End test before it.
            if (!SkipSpace() || End() || Peek() != '"' || !String(key) || !SkipSpace() || End() ||
                Peek() != ':')
                return false;
            ++m_at;
            return read_value(key);
        });
    }

    // Items separated by commas from the opening character to close.
    template <typename ReadItem>
    bool List(char close, ReadItem read_item) {
        // Steps over the opening bracket, which the caller has already seen.
        ++m_at;
        if (!SkipSpace() || End())
            return false;
        // An empty list is accepted only here, right after the opening. After a comma an item must
        // follow, so [1,] fails in read_item.
        if (Peek() == close) {
            ++m_at;
            return true;
        }
        for (;;) {
            if (!read_item() || !SkipSpace() || End())
                return false;
            const char next = m_text[m_at++];
            if (next == close)
                return true;
            if (next != ',')
                return false;
        }
    }

    // A string without escapes or control characters, in well-formed UTF-8.
    bool String(std::string_view& out) {
        // Starts on the opening quote. The result is a view into the text, which is why escapes
        // cannot be handled here: they would need a changed copy.
        const size_t start = ++m_at;
        while (!End()) {
            const auto c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                out = m_text.substr(start, m_at - start);
                ++m_at;
                return true;
            }
            if (c == '\\' || c < 0x20)
                return false;
            if (c < 0x80) {
                ++m_at;
                continue;
            }
            const size_t length = Utf8Length(m_text, m_at);
            if (length == 0)
                return false;
            m_at += length;
        }
        return false;
    }

    // JSON's number grammar; integers as the full parser stores them (negative ones signed).
    bool Number(json* out) {
        const size_t start = m_at;
        const bool negative = Peek() == '-';
        m_at += negative ? 1 : 0;
        const size_t digits = m_at;
        if (End() || !Digit(Peek()))
            return false;
        // A leading zero stands alone: 012 reads as 0, and the caller then refuses the 1 as
        // neither comma nor closing bracket.
        if (Peek() == '0')
            ++m_at;
        else
            while (!End() && Digit(Peek()))
                ++m_at;
        const size_t integer_digits = m_at - digits;
        bool is_float = false;
        if (!End() && Peek() == '.') {
            is_float = true;
            if (!SkipDigits())
                return false;
        }
        if (!End() && (Peek() == 'e' || Peek() == 'E')) {
            is_float = true;
            // Moves onto the sign so that the one step in SkipDigits passes it: in 1e-5 the
            // position goes from 'e' to '-' and then to 5.
            if (m_at + 1 < m_text.size() && (m_text[m_at + 1] == '+' || m_text[m_at + 1] == '-'))
                ++m_at;
            if (!SkipDigits())
                return false;
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_at;
        if (is_float)
            return Float(first, last, out);
        // Tested even when only checking, so a text that passes the check also reads. Eighteen
        // digits stay below 2^63, so neither the sum nor its negation can overflow.
        if (integer_digits > LONGEST_INTEGER)
            return false;
        std::uint64_t magnitude = 0;
        for (const char* c = m_text.data() + digits; c != last; ++c)
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(*c - '0');
        if (out && negative)
            *out = -static_cast<std::int64_t>(magnitude);
        else if (out)
            *out = magnitude;
        return true;
    }

    // A float of at most 15 digits times a power of ten up to 22: both exact doubles, so one
    // multiplication or division rounds it correctly, as strtod does. Nothing for other floats.
    static std::optional<double> ShortFloat(const char* first, const char* last) {
        constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const bool negative = *first == '-';
        std::uint64_t digits = 0;
        int count = 0, exponent = 0;
        bool fraction = false;
        const char* c = first + (negative ? 1 : 0);
        for (; c != last && *c != 'e' && *c != 'E'; ++c) {
            if (*c == '.') {
                fraction = true;
                continue;
            }
            // Gathers all digits as one integer and lets the exponent count the decimals: 1.25
            // becomes 125 with exponent -2, then 125 / 100.
            digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
            exponent -= fraction ? 1 : 0;
            // Leading zeros count too. Fifteen digits stay below 2^53, where every integer is an
            // exact double.
            if (++count > 15)
                return std::nullopt;
        }
        if (c != last) {
            int written = 0;
            // from_chars takes a minus but no plus, so a plus is stepped over. Number has already
            // made sure that a digit follows.
            const auto [end, error] = std::from_chars(c + 1 + (c[1] == '+' ? 1 : 0), last, written);
            if (error != std::errc() || end != last)
                return std::nullopt;
            // Joins both parts: -2.5e3 has digits 25 and exponent -1 + 3 = 2, so 25 * 100 gives
            // -2500.
            exponent += written;
        }
        // Also keeps the index within POWERS, whose last entry is 1e22.
        if (exponent < -22 || exponent > 22)
            return std::nullopt;
        const double magnitude = exponent < 0 ? static_cast<double>(digits) / POWERS[-exponent]
                                              : static_cast<double>(digits) * POWERS[exponent];
        // Negating the double rather than the integer keeps the sign of -0.0.
        return negative ? -magnitude : magnitude;
    }

    // As the full parser reads a float: strtod with the locale's decimal point, finite values only.
    static bool Float(const char* first, const char* last, json* out) {
        if (const std::optional<double> value = ShortFloat(first, last)) {
            if (out)
                *out = *value;
            return true;
        }
        char number[LONGEST_FLOAT + 1];
        const auto length = static_cast<size_t>(last - first);
        if (length > LONGEST_FLOAT)
            return false;
        // strtod needs a terminated string, and the view has no terminator at the number's end;
        // the copy also lets the decimal point be replaced.
        std::memcpy(number, first, length);
        number[length] = '\0';
        if (char* point = std::strchr(number, '.'))
            *point = *std::localeconv()->decimal_point;
        char* end = nullptr;
        const double value = std::strtod(number, &end);
        // A read that stops early or overflows to infinity, as 1e999 does, is refused rather than
        // stored.
        if (end != number + length || !std::isfinite(value))
            return false;
        if (out)
            *out = value;
        return true;
    }

    // Steps over the '.' or exponent mark (and sign) before it, then one digit or more.
    bool SkipDigits() {
        ++m_at;
        const size_t start = m_at;
        while (!End() && Digit(Peek()))
            ++m_at;
        // Fails on 1. and 1e, where no digit follows the mark.
        return m_at > start;
    }

    std::string_view m_text;
    int m_max_depth;
    size_t m_at = 0;
};
} // namespace

bool PlainJsonReader::Read(std::string_view text, json& out, int max_depth) {
    return Reader(text, max_depth).Document(out);
}

std::optional<std::vector<std::string_view>> PlainJsonReader::Elements(std::string_view text,
                                                                       std::string_view key, int max_depth) {
    std::vector<std::string_view> elements;
    // The returned views point into text, so it must outlive them. On failure, elements gathered
    // so far are dropped.
    if (!Reader(text, max_depth).Split(key, elements))
        return std::nullopt;
    return elements;
}
