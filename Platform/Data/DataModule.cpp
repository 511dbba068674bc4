/*
 * Builds the module record whose callback passes the configured content folder to Resources.
 */
#include "Platform/Data/DataModule.h"

#include "Platform/Data/Resources.h"

Module DataModule() {
    return {
        "resources",
        [](World&, const ModuleSettings& settings) { Resources::SetContentFolder(settings.content_dir); },
        nullptr,
    };
}
