/*
 * Passes a language choice on to the localization manager, given either as an enum value or as a
 * name that is first turned into one. The manager itself decides whether the language is
 * supported.
 */
#include "Scripts/Localization/LocalizationMenu.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Player/PlayerData.h"

REGISTER_COMPONENT(LocalizationMenu) {
    using M = LocalizationMenu;
    // Both overloads share one operation name; the casts are needed because the bare method name
    // would be ambiguous.
    r.Operation("OnLocalizationButtonPressed",
                static_cast<void (M::*)(SystemLanguage)>(&M::OnLocalizationButtonPressed))
        .Operation("OnLocalizationButtonPressed",
                   static_cast<void (M::*)(std::string)>(&M::OnLocalizationButtonPressed));
}

void LocalizationMenu::OnLocalizationButtonPressed(SystemLanguage new_language) {
    LocalizationManager::ChangeLanguage(new_language);
    PlayerData::SetIsLanguageSelected(true);
}

void LocalizationMenu::OnLocalizationButtonPressed(std::string new_language) {
    // A known name can still be refused later, when the manager does not support that language.
    const std::optional<SystemLanguage> language = SystemLanguageFromName(new_language);
    // A text that names no language is reported as the manager reports an unsupported one.
    if (!language) {
        Log::Warning("LocalizationMenu:: Can not find " + new_language + " language");
        return;
    }
    LocalizationManager::ChangeLanguage(*language);
}
