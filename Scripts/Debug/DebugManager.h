#pragma once
#include <string>

#include "Platform/Core/Component.h"

class TextLabel;

// Owns a screen label that any code can write one diagnostic message to. The label is switched
// off at creation; the message shows only where something switches it on.
class DebugManager : public Component {
    DECLARE_COMPONENT(DebugManager);

public:
    // Replaces the label's text; does nothing while no live debug manager exists.
    static void LogMessage(const std::string& message);

    void OnCreate() override;

private:
    // The most recently created debug manager; empty once it is gone.
    inline static Ref<DebugManager> m_instance;

    Ref<TextLabel> m_debug_text;
};
