#pragma once
#include <optional>

#include "Platform/Services/SystemLanguage.h"

// The device's language: the first of the user's preferred locales that names a known language
// (SDL's preferred locales; SDL_HINT_PREFERRED_LOCALES fixes them), Unknown when none does.
namespace DeviceLanguage {
SystemLanguage Get();
// Reports this language in place of the device's (--lang); none goes back to the device's.
void SetOverride(std::optional<SystemLanguage> language);
} // namespace DeviceLanguage
