#pragma once
#include "Platform/Core/Color.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Object.h"
#include "Platform/Services/SystemLanguage.h"

class Image;

// One button of the language selector, coloured as the current language's while its language is
// the current one: from its start hook on and again at every language change.
class LanguageButton : public Component {
    DECLARE_COMPONENT(LanguageButton);

public:
    void Start() override;
    void OnDestroy() override;

private:
    void Mark();

    SystemLanguage m_language = SystemLanguage::English;
    Ref<Image> m_button_background;
    Color m_current_language_color = Color::Clear();
    Color m_other_language_color = Color::Clear();
    Subscription m_language_changed_listener;
};
