#pragma once
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Object.h"

// A text label of kind Label on the same object that shows m_key's text in the current language,
// from its start hook on and again at every language change. The screen-space and the
// world-space localized labels are this with their kind of label.
template <typename Label>
class LocalizedLabel : public Component {
public:
    // The tables are read at the scene's load, not when a label first shows, and the label makes
    // room for its key's text.
    void Prepare() override;
    void Start() override;
    void OnDestroy() override;

protected:
    // The registration both labels share; label_type names Label in messages.
    template <typename Derived>
    static void DescribeLabel(TypeBuilder<Derived>& r, const char* label_type);

    void SetText();

    std::string m_key;
    Ref<Label> m_text; // found in the start hook
    Subscription m_language_changed_listener;
};

template <typename Label>
template <typename Derived>
void LocalizedLabel<Label>::DescribeLabel(TypeBuilder<Derived>& r, const char* label_type) {
    r.Field("m_key", &Derived::m_key)
        .State("m_text", &Derived::m_text)
        .Validate([label_type](const Derived& label, ValidationErrors& e) {
            if (!label.template GetComponent<Label>())
                e.Add("m_text", std::string("the object needs a ") + label_type);
        });
}
