#pragma once
#include "Platform/Render/TextLabel.h"
#include "Scripts/Localization/LocalizedLabel.h"

// A screen-space text label showing its key's text in the current language.
class LocalizedTextMesh : public LocalizedLabel<TextLabel> {
    DECLARE_COMPONENT(LocalizedTextMesh);
};
