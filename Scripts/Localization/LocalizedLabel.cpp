/*
 * Keeps a label's text in step with the current language. Prepare reserves the room, Start finds
 * the label and shows the text, and each language change shows it again. The label has to be found
 * before SetText runs, which uses it unchecked.
 */
#include "Scripts/Localization/LocalizedLabel.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Render/TextLabel.h"
#include "Platform/Render/WorldTextLabel.h"
#include "Scripts/Localization/LocalizationManager.h"

template <typename Label>
void LocalizedLabel<Label>::Prepare() {
    // Room for the key's text in any language: showing it, or another after a change, allocates nothing.
    if (Label* label = GetComponent<Label>())
        label->ReserveText(LocalizationManager::LongestValueLength(m_key));
}

template <typename Label>
void LocalizedLabel<Label>::Start() {
    m_text = GetComponent<Label>();
    SetText();
    m_language_changed_listener = LocalizationManager::OnLanguageChangedEvent.Add([this] { SetText(); });
}

template <typename Label>
void LocalizedLabel<Label>::OnDestroy() {
    m_language_changed_listener.Reset();
}

template <typename Label>
void LocalizedLabel<Label>::SetText() {
    m_text->SetText(LocalizationManager::GetLocalizedValue(m_key));
}

// The method bodies are in this source file, so each kind of label is instantiated here; a further
// kind needs its own line to link.
template class LocalizedLabel<TextLabel>;
template class LocalizedLabel<WorldTextLabel>;
