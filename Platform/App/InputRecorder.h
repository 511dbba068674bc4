#pragma once
#include <ostream>
#include <vector>

#include "Platform/Input/Input.h"

// Writes a session's input as an input script as it happens: each frame's changes of the first
// finger (began, moved, ended, cancelled) and of the keys (down, up). Stationary fingers write
// nothing, as the script reports them stationary by itself.
class InputRecorder {
public:
    explicit InputRecorder(std::ostream& out) : m_out(out) {}

    // The frame's touches as the game receives them, and its keys read through Input.
    void Record(long frame, const std::vector<Touch>& touches);

private:
    void RecordTouches(long frame, const std::vector<Touch>& touches);
    void RecordKeys(long frame);

    std::ostream& m_out;
    bool m_finger_down = false;
    int m_finger = 0;
};
