/*
 * Checks text for well-formed UTF-8 and strips control characters from it, keeping no state
 * between calls. The check goes sequence by sequence, each length giving the start of the next,
 * while the filter goes byte by byte without validating first, so it takes malformed input too.
 */
#include "Platform/Core/Utf8.h"

namespace {
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence that starts at text[at], or 0.
size_t SequenceLength(std::string_view text, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    // The second byte's range rules out overlong forms (E0, F0), surrogates (ED) and values past
    // U+10FFFF (F4).
    unsigned char low = 0x80, high = 0xBF;
    size_t length = 0;
    // Leads 80 to BF are continuation bytes, C0 and C1 could only begin overlong forms, and F5 and
    // up lie past U+10FFFF: they all end at 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    // Must come before the reads below: E2 82 at the end of the text wants 3 bytes and has 2.
    if (at + length > text.size())
        return 0;
    const unsigned char second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[at + i])))
            return 0;
    return length;
}

bool IsControl(unsigned char byte) {
    return (byte < 0x20 && byte != '\n') || byte == 0x7F;
}

// U+0080 to U+009F: C2 80 to C2 9F.
bool IsC1Control(std::string_view text, size_t at) {
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}
} // namespace

namespace Utf8 {
bool IsValid(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string WithoutControlCharacters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        // Tested first, so that C2 85 goes as a pair. In C2 A9 both bytes fail the two tests and
        // are kept.
        if (IsC1Control(text, at))
            ++at;
        else if (!IsControl(static_cast<unsigned char>(text[at])))
            kept += text[at];
    }
    return kept;
}
} // namespace Utf8
