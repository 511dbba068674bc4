/*
 * Keeps one pending phase for each finger and hands it out once a frame. Down, Move, Up and Cancel
 * only alter the newest entry of a number; NextFrame reports the entries, sets up what the next
 * frame will say and then drops those whose end was reported.
 */
#include "Platform/Input/TouchTracker.h"

#include <algorithm>

TouchTracker::Finger* TouchTracker::FindFinger(int id) {
    for (auto f = m_fingers.rbegin(); f != m_fingers.rend(); ++f)
        if (f->id == id)
            return &*f;
    return nullptr;
}

bool TouchTracker::IsLifted(const Finger& f) {
    return f.end_next ||
           (f.has_event && (f.pending == TouchPhase::Ended || f.pending == TouchPhase::Canceled));
}

void TouchTracker::Down(int finger, Vector2 position) {
    Finger* f = FindFinger(finger);
    // A finger still down is restarted in place, so its number has no second entry; a lifted one
    // keeps its entry until its end is reported.
    if (f && !IsLifted(*f)) {
        *f = {finger, position, position, TouchPhase::Began, true};
        return;
    }
    m_fingers.push_back({finger, position, position, TouchPhase::Began, true});
}

void TouchTracker::Move(int finger, Vector2 position) {
    Finger* f = FindFinger(finger);
    if (!f)
        return;
    f->position = position;
    // A pending Began or end is not overwritten; only the position is updated.
    if (!f->has_event || f->pending == TouchPhase::Stationary) {
        f->pending = TouchPhase::Moved;
        f->has_event = true;
    }
}

void TouchTracker::Up(int finger, Vector2 position) {
    if (Finger* f = FindFinger(finger)) {
        f->position = position;
        // Down and up fell within one frame. Overwriting Began would hide the start of the tap, so
        // the end is put off.
        if (f->has_event && f->pending == TouchPhase::Began) {
            f->end_next = true;
            return;
        }
        f->pending = TouchPhase::Ended;
        f->has_event = true;
    }
}

void TouchTracker::Cancel(int finger) {
    if (Finger* f = FindFinger(finger)) {
        f->pending = TouchPhase::Canceled;
        f->has_event = true;
    }
}

std::vector<Touch> TouchTracker::NextFrame() {
    std::vector<Touch> touches;
    NextFrame(touches);
    return touches;
}

void TouchTracker::NextFrame(std::vector<Touch>& touches) {
    touches.clear();
    touches.reserve(FINGERS_AT_ONCE);
    for (auto& f : m_fingers) {
        // One touch a number a frame: a finger landed after a lift waits for the lift's report.
        if (std::any_of(touches.begin(), touches.end(), [&f](const Touch& t) { return t.finger_id == f.id; }))
            continue;
        TouchPhase phase = f.has_event ? f.pending : TouchPhase::Stationary;
        if (phase == TouchPhase::Moved && f.position == f.reported)
            phase = TouchPhase::Stationary;
        touches.push_back({f.id, f.position, phase});
        f.reported = f.position;
        // For a quick tap this frame reports Began and leaves Ended pending with has_event set;
        // the next reports Ended and clears it, and only then does the erase below match.
        f.has_event = f.end_next;
        f.pending = f.end_next ? TouchPhase::Ended : phase;
        f.end_next = false;
    }
    std::erase_if(m_fingers, [](const Finger& f) {
        return !f.has_event && (f.pending == TouchPhase::Ended || f.pending == TouchPhase::Canceled);
    });
}
