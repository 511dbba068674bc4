/*
 * Routes static LogMessage calls to the label of the newest manager, which blanks and hides it on
 * creation.
 */
#include "Scripts/Debug/DebugManager.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Render/TextLabel.h"

REGISTER_COMPONENT(DebugManager) {
    r.Field("m_debug_text", &DebugManager::m_debug_text);
}

void DebugManager::LogMessage(const std::string& message) {
    // Covers both no manager yet and one already destroyed.
    if (m_instance && !m_instance->IsDestroyed())
        m_instance->m_debug_text->SetText(message);
}

void DebugManager::OnCreate() {
    m_instance = this;
    m_debug_text->SetText("");
    m_debug_text->gameObject().SetActive(false);
}
