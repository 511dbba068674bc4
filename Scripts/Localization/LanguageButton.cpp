/*
 * Colours a button's background by comparing its own language with the manager's current one, at
 * start and again on every language change. The callback made at start captures this object, so
 * the subscription is reset when the object is destroyed.
 */
#include "Scripts/Localization/LanguageButton.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Render/Image.h"
#include "Scripts/Localization/LocalizationManager.h"

REGISTER_COMPONENT(LanguageButton) {
    r.Field("m_language", &LanguageButton::m_language)
        .Field("m_button_background", &LanguageButton::m_button_background)
        .Field("m_current_language_color", &LanguageButton::m_current_language_color)
        .Field("m_other_language_color", &LanguageButton::m_other_language_color);
}

void LanguageButton::Start() {
    // Asking the manager for the current language builds the tables if no one has yet.
    Mark();
    m_language_changed_listener = LocalizationManager::OnLanguageChangedEvent.Add([this] { Mark(); });
}

void LanguageButton::OnDestroy() {
    m_language_changed_listener.Reset();
}

void LanguageButton::Mark() {
    const bool current = LocalizationManager::CurrentLanguage() == m_language;
    m_button_background->SetColor(current ? m_current_language_color : m_other_language_color);
}
