#pragma once
#include "Platform/Core/ComponentRegistry.h"

// A registered field of a component (scene data or run-time state), read by its name in the code.
template <typename T>
const T& FieldOf(Component& component, const char* name) {
    const FieldInfo* field = ComponentRegistry::Find(component)->FindField(name);
    return *static_cast<const T*>(field->address(component));
}
