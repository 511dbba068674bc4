/*
 * Stores event parameters under unique names; both Add overloads go through Set.
 */
#include "Platform/Services/CustomEvent.h"

#include <algorithm>

CustomEvent& CustomEvent::Add(std::string_view name, int32_t value) {
    return Set(name, value);
}

CustomEvent& CustomEvent::Add(std::string_view name, float value) {
    return Set(name, value);
}

CustomEvent& CustomEvent::Set(std::string_view name, std::variant<int32_t, float> value) {
    // Linear search by exact name: adding a=1, b=2, then a=3.5 leaves a=3.5, b=2, so the type may
    // change too.
    const auto same_name = [name](const Parameter& parameter) { return parameter.name == name; };
    const auto found = std::find_if(m_parameters.begin(), m_parameters.end(), same_name);
    if (found != m_parameters.end())
        found->value = value;
    else
        m_parameters.push_back({std::string(name), value});
    return *this;
}
