#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// An analytics event: a name and named integer and float parameters, kept in the order added.
class CustomEvent {
public:
    struct Parameter {
        std::string name;
        std::variant<int32_t, float> value;
        bool operator==(const Parameter&) const = default;
    };

    explicit CustomEvent(std::string name) : m_name(std::move(name)) {}

    // Adds a parameter, or replaces in place the value of one already added under name; returns
    // this for chaining.
    CustomEvent& Add(std::string_view name, int32_t value);
    CustomEvent& Add(std::string_view name, float value);

    // Room for that many parameters, so that an event copied into this one allocates nothing.
    void Reserve(size_t parameters) { m_parameters.reserve(parameters); }

    const std::string& Name() const { return m_name; }
    const std::vector<Parameter>& Parameters() const { return m_parameters; }

private:
    CustomEvent& Set(std::string_view name, std::variant<int32_t, float> value);

    std::string m_name;
    std::vector<Parameter> m_parameters;
};
