#pragma once
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Services/SystemLanguage.h"

// The language buttons: each is bound to one of the two operations with its language.
class LocalizationMenu : public Component {
    DECLARE_COMPONENT(LocalizationMenu);

public:
    // Changes the language and marks a language as chosen, whether the change succeeded or not.
    void OnLocalizationButtonPressed(SystemLanguage new_language);
    // Changes to the language of exactly that English name ("French"); marks nothing.
    void OnLocalizationButtonPressed(std::string new_language);
};
