#pragma once
#include <string>
#include <vector>

#include "Platform/Core/World.h"

// Reads Content/scenes.json (the scene list) and Content/layers.json (layer names and the
// collision matrix). Errors are logged; false when the file is unusable.
namespace ContentSettings {
[[nodiscard]] bool LoadSceneList(const std::string& content_dir, std::vector<SceneEntry>& out);
[[nodiscard]] bool LoadLayers(const std::string& content_dir);
} // namespace ContentSettings
