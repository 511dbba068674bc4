#pragma once
#include <string>

#include "Platform/Core/Asset.h"

// A text resource of the game (a table, a list), read whole from the content folder.
class TextAsset : public Asset {
public:
    static constexpr const char* ASSET_TYPE = "TextAsset";

    TextAsset(std::string name, std::string text) : Asset(std::move(name)), m_text(std::move(text)) {}
    // The file's bytes, line ends as they are.
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};
