#pragma once
#include "Platform/Render/WorldTextLabel.h"
#include "Scripts/Localization/LocalizedLabel.h"

// A world-space text label showing its key's text in the current language.
class LocalizedTextMeshWorld : public LocalizedLabel<WorldTextLabel> {
    DECLARE_COMPONENT(LocalizedTextMeshWorld);
};
