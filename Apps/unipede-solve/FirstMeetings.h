#pragma once
#include <string>
#include <vector>

// The kicks a solution marks as a new idea's first meeting: a comment line
// "# first meeting: <idea>" directly before the kick's "touch began" line. The input script drops
// comments as it reads, so they are read from the script's text.
class FirstMeetings {
public:
    struct Meeting {
        long press_frame;
        std::string idea;
    };

    static std::vector<Meeting> FromText(const std::string& text);
};
