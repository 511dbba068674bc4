#pragma once
#include <fstream>
#include <nlohmann/json_fwd.hpp>
#include <string>

class World;

// Writes the world as one JSON object a line: frame, time, scene, flags and every object with
// its transform, body and registered fields. Platform-only header (it names the JSON type).
class DumpWriter {
public:
    [[nodiscard]] bool Open(const std::string& path);
    // Writes the frame's line out to the file; false when it could not be written (a full disk).
    [[nodiscard]] bool Write(const World& world, long frame);
    static nlohmann::json Snapshot(const World& world, long frame);

private:
    std::ofstream m_out;
};
