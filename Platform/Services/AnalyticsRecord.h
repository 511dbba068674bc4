#pragma once
#include <chrono>
#include <string>

#include "Platform/Services/CustomEvent.h"

// One recorded event as the analytics file keeps it; the environment and the session are the
// service's, the same for every record.
struct AnalyticsRecord {
    CustomEvent event;
    std::chrono::system_clock::time_point time;

    // The record as one JSON line (with its newline): name, parameters in order, environment,
    // time (UTC, ISO 8601 with milliseconds) and session.
    std::string ToJsonLine(const std::string& environment, const std::string& session_id) const;
};
