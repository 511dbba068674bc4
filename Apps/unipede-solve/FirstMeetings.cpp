/*
 * Walks the script's text with one line of memory: a marker line stores its idea, and the next
 * line yields a meeting if it presses a touch.
 */
#include "FirstMeetings.h"

#include <sstream>

#include "Platform/App/InputScript.h"

namespace {
const std::string MARK = "# first meeting:";

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The frame of a line that presses a touch, read as the game reads it.
bool PressFrame(const std::string& line, long& frame) {
    InputScript one;
    std::string error;
    // A comment, a blank line or a line that does not parse leaves no single event, so it counts
    // as no press.
    if (!one.Parse(line, "", error) || one.Events().size() != 1)
        return false;
    const InputScript::Event& e = one.Events().front();
    return e.is_touch && e.phase == TouchPhase::Began ? (frame = e.frame, true) : false;
}
} // namespace

std::vector<FirstMeetings::Meeting> FirstMeetings::FromText(const std::string& text) {
    std::vector<Meeting> meetings;
    std::istringstream lines(text);
    std::string line, idea;
    bool marked = false;
    while (std::getline(lines, line)) {
        const std::string trimmed = Trimmed(line);
        long frame = 0;
        if (marked && PressFrame(trimmed, frame))
            meetings.push_back({frame, idea});
        // Set anew for the line just read, so a blank line or another comment between the marker
        // and the press drops the mark.
        marked = trimmed.rfind(MARK, 0) == 0;
        if (marked)
            idea = Trimmed(trimmed.substr(MARK.size()));
    }
    return meetings;
}
