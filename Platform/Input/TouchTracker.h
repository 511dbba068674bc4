#pragma once
#include <vector>

#include "Platform/Input/Input.h"

// Turns finger events (down, move, up, cancel) into each frame's touch list with phases: a finger
// with no event in a frame reports stationary (moved only when its position changed); after
// ended or cancelled it is gone the next frame. A finger that lands where one of the same number
// lifted in the same frame begins in the next frame, after the lift is reported.
class TouchTracker {
public:
    TouchTracker() { m_fingers.reserve(FINGERS_AT_ONCE); }
    void Down(int finger, Vector2 position);
    void Move(int finger, Vector2 position);
    void Up(int finger, Vector2 position);
    void Cancel(int finger);
    // The touches of the frame that begins now; consumes the events since the last call.
    std::vector<Touch> NextFrame();
    // The same into touches, whose storage is reused from frame to frame.
    void NextFrame(std::vector<Touch>& touches);

private:
    struct Finger {
        int id;
        Vector2 position;
        Vector2 reported;
        TouchPhase pending;
        bool has_event;
        bool end_next = false; // lifted in the frame it went down: began now, ended next frame
    };
    // The newest finger of that number: one landed after a lift comes after the lifted one.
    Finger* FindFinger(int id);
    static bool IsLifted(const Finger& finger);
    std::vector<Finger> m_fingers;
};
