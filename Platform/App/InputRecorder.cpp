/*
 * Turns live input into lines that InputScript::Parse can read back, by filling an Event and
 * letting InputScript::Line format it. The finger being followed is remembered between frames,
 * while the keys are polled afresh in each one.
 */
#include "Platform/App/InputRecorder.h"

#include "Platform/App/InputScript.h"

namespace {
constexpr KeyCode FIRST_KEY = KeyCode::Escape;
constexpr KeyCode LAST_KEY = KeyCode::Z;
} // namespace

void InputRecorder::Record(long frame, const std::vector<Touch>& touches) {
    RecordTouches(frame, touches);
    RecordKeys(frame);
    // Flushed every frame, so a run that ends abruptly leaves its earlier frames with the stream's
    // destination.
    m_out.flush();
}

void InputRecorder::RecordTouches(long frame, const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        if (!m_finger_down && touch.phase == TouchPhase::Began) {
            m_finger_down = true;
            m_finger = touch.finger_id;
        }
        // While finger 3 is followed, finger 5 is dropped. If 5 began in that time it is not
        // picked up once 3 lifts, since only a Began starts a new follow.
        if (!m_finger_down || touch.finger_id != m_finger || touch.phase == TouchPhase::Stationary)
            continue;
        InputScript::Event e{};
        e.frame = frame;
        e.is_touch = true;
        e.phase = touch.phase;
        e.x = touch.position.x;
        e.y = touch.position.y;
        m_out << InputScript::Line(e) << '\n';
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            m_finger_down = false;
    }
}

void InputRecorder::RecordKeys(long frame) {
    for (int k = static_cast<int>(FIRST_KEY); k <= static_cast<int>(LAST_KEY); ++k) {
        InputScript::Event e{};
        e.frame = frame;
        e.key = static_cast<KeyCode>(k);
        // Down goes out before up, so a key that did both in one frame reads back as a press and
        // then a release.
        for (const bool down : {true, false})
            if (down ? Input::GetKeyDown(e.key) : Input::GetKeyUp(e.key)) {
                e.down = down;
                m_out << InputScript::Line(e) << '\n';
            }
    }
}
