#pragma once
#include <string>
#include <vector>

#include "Platform/Core/KeyCode.h"
#include "Platform/Input/TouchTracker.h"

// A headless run's input: touch and key events by frame, read from a text file.
//   10 touch began 400 300    # frame, touch, phase, x, y (screen pixels, origin bottom-left)
//   40 key escape down
class InputScript {
public:
    struct Event {
        long frame;
        bool is_touch;
        TouchPhase phase;
        float x, y;
        KeyCode key;
        bool down;
    };

    // Reads the file; on a malformed line returns false with "file:line: reason" in error.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& name, std::string& error);
    // Feeds the events of frame to the input state (touches through the tracker).
    void Apply(long frame);
    const std::vector<Event>& Events() const { return m_events; }
    // The event as a line of a script, without the line end; positions read back exactly.
    static std::string Line(const Event& event);

private:
    std::vector<Event> m_events;
    size_t m_next = 0;
    TouchTracker m_tracker;
};
