#pragma once
#include <string>

// Options of the analytics services' start-up.
class InitializationOptions {
public:
    // The environment events are filed under when none is named.
    static constexpr const char* DEFAULT_ENVIRONMENT = "production";

    // Names the environment the session's events are filed under; returns this for chaining.
    InitializationOptions& SetEnvironmentName(std::string name) {
        m_environment_name = std::move(name);
        return *this;
    }
    const std::string& EnvironmentName() const { return m_environment_name; }

private:
    std::string m_environment_name = DEFAULT_ENVIRONMENT;
};
