/*
 * Answers from the override while one is set and otherwise asks SDL anew on each call.
 */
#include "Platform/Services/DeviceLanguage.h"

#include <SDL.h>

namespace {
std::optional<SystemLanguage> g_override;

SystemLanguage FromPreferredLocales() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    SystemLanguage language = SystemLanguage::Unknown;
    // The array ends at an entry with a null language; a null array skips the loop and leaves
    // Unknown.
    for (const SDL_Locale* l = locales; l && l->language && language == SystemLanguage::Unknown; ++l)
        language = SystemLanguageFromLocale(l->language);
    SDL_free(locales);
    return language;
}
} // namespace

SystemLanguage DeviceLanguage::Get() {
    return g_override ? *g_override : FromPreferredLocales();
}

void DeviceLanguage::SetOverride(std::optional<SystemLanguage> language) {
    g_override = language;
}
