#pragma once
#include <string>

class World;
struct RunOptions;

// Writes the world's frame drawn off-screen (--screenshot) as a PNG file; a frame the run did not
// draw (it quit early) is drawn first.
class ScreenshotWriter {
public:
    // False, with an error in the log, when there is no off-screen surface or the file cannot be written.
    [[nodiscard]] static bool Write(World& world, const RunOptions& options, const std::string& path);
};
