#pragma once
#include <chrono>
#include <string>

#include "Platform/Services/CustomEvent.h"

// One recorded event as the analytics file keeps it.
struct AnalyticsRecord {
    CustomEvent event;
    std::string environment;
    std::string session_id;
    std::chrono::system_clock::time_point time;

    // The record as one JSON line (with its newline): name, parameters in order, environment,
    // time (UTC, ISO 8601 with milliseconds) and session.
    std::string ToJsonLine() const;
};
