#include "Platform/Core/TextExcerpt.h"

std::string TextExcerpt::Of(std::string_view text, size_t most) {
    if (text.size() <= most)
        return std::string(text);
    size_t cut = most;
    // Back off continuation bytes so the cut lands between characters.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}
