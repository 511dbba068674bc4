#pragma once
#include <string>
#include <vector>

#include "Platform/Core/KeyCode.h"
#include "Platform/Input/TouchTracker.h"

// A run's scripted input: touch and key events by frame, read from a text file. Its touches are
// one finger's, numbered finger.
//   10 touch began 400 300    # frame, touch, phase, x, y (screen pixels, origin bottom-left)
//   40 key escape down
class InputScript {
public:
    explicit InputScript(int finger = 0) : m_finger(finger) {}

    struct Event {
        long frame;
        bool is_touch;
        TouchPhase phase;
        float x, y;
        KeyCode key;
        bool down;
    };

    // Reads the file; on a malformed line returns false with "file:line: reason" in error.
    [[nodiscard]] bool Load(const std::string& path, std::string& error);
    [[nodiscard]] bool Parse(const std::string& text, const std::string& name, std::string& error);
    // Feeds the key events of frame to the input state and returns the frame's touches.
    const std::vector<Touch>& Apply(long frame);
    const std::vector<Event>& Events() const { return m_events; }
    // The event as a line of a script, without the line end; positions read back exactly.
    static std::string Line(const Event& event);

private:
    int m_finger;
    std::vector<Event> m_events;
    size_t m_next = 0;
    TouchTracker m_tracker;
    std::vector<Touch> m_touches; // the frame's, kept to reuse its storage
};
