/*
 * Keeps a component's enabled flag and combines its own flags with its object's state to tell
 * whether it is active. Flag changes go to the current world, sequences to the current scheduler
 * with this component as their owner.
 */
#include "Platform/Core/Component.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/World.h"

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (m_game_object && World::Exists())
        World::Current().OnComponentEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !IsDestroyed() && m_game_object && m_game_object->ActiveInHierarchy();
}

// A destroyed object makes its components count as destroyed even while their own flag is still
// false.
bool Component::IsDestroyed() const {
    return m_destroyed || (m_game_object && m_game_object->IsDestroyed());
}

const std::string& Component::TypeName() const {
    static const std::string unregistered;
    const ComponentTypeInfo* info = ComponentRegistry::Find(*this);
    return info ? info->name : unregistered;
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // The enabled flag is not checked: a disabled component on an active object can still start
    // one.
    if (IsDestroyed() || !m_game_object->ActiveInHierarchy()) {
        Log::Warning("Sequence not started: object '" + m_game_object->Path() + "' is inactive");
        return {};
    }
    return Scheduler::Current().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    Scheduler::Current().Stop(handle);
}

bool Component::IsSequenceRunning(SequenceHandle handle) const {
    return Scheduler::Current().IsRunning(handle);
}

void Component::StopAllSequences() {
    Scheduler::Current().StopAllOwnedBy(this);
}
