/*
 * Turns a recorded event into one line of JSON, with its time formatted by IsoUtc and its
 * parameters copied by their stored type.
 */
#include "Platform/Services/AnalyticsRecord.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

namespace {
// Floats written as floats, so 0.1f reads "0.1"; objects keep their insertion order.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

std::string IsoUtc(std::chrono::system_clock::time_point time) {
    const auto since_epoch = time.time_since_epoch();
    // Floor, not truncation, keeps the milliseconds within 0 to 999 even before 1970: -0.25 s
    // becomes second -1 plus 750 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since_epoch);
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch - seconds);
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char date[32];
    char fraction[8];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    // Padded to three digits, so 7 ms reads ".007Z".
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(milliseconds.count()));
    return std::string(date) + fraction;
}
} // namespace

std::string AnalyticsRecord::ToJsonLine(const std::string& environment, const std::string& session_id) const {
    Json parameters = Json::object();
    for (const CustomEvent::Parameter& parameter : event.Parameters())
        std::visit([&](auto value) { parameters[parameter.name] = value; }, parameter.value);
    // A list made up of pairs that start with a string becomes a JSON object. The compact dump
    // escapes newlines inside strings, so a record never spans two lines.
    const Json line = {{"name", event.Name()},
                       {"parameters", std::move(parameters)},
                       {"environment", environment},
                       {"time", IsoUtc(time)},
                       {"session", session_id}};
    // Replaces invalid UTF-8 instead of throwing: an event name is no reason to lose the batch.
    return line.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace) + "\n";
}
