#pragma once
#include <string>

class World;
struct RunOptions;

// Writes the frame last drawn off-screen (--screenshot) as a PNG file.
class ScreenshotWriter {
public:
    // False, with an error in the log, when nothing was drawn off-screen or the file cannot be written.
    static bool Write(World& world, const RunOptions& options, const std::string& path);
};
