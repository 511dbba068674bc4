/*
 * Turns polled animator states into a log: Watch stores a baseline, Poll compares against it and
 * TakenBy filters the result.
 */
#include "Tests/Support/TriggerLog.h"

void TriggerLog::Watch(Animator* animator, std::string label) {
    m_watched.push_back({animator, std::move(label), animator->CurrentState(), animator->StateTime()});
}

void TriggerLog::Poll() {
    for (Watched& w : m_watched) {
        if (!w.animator)
            continue;
        const std::string& state = w.animator->CurrentState();
        // A state entered again starts its time over; the first enable enters the default state.
        const bool entered = state != w.state || w.animator->StateTime() < w.state_time;
        // An empty previous state means the default state was just entered, which no trigger
        // caused.
        if (entered && !w.state.empty())
            m_taken.push_back(w.label + "." + state);
        w.state = state;
        w.state_time = w.animator->StateTime();
    }
}

std::vector<std::string> TriggerLog::TakenBy(const std::string& label) const {
    std::vector<std::string> out;
    // The dot stops label "a" from matching "ab.Jump"; "a.Jump" yields "Jump".
    const std::string prefix = label + ".";
    for (const std::string& t : m_taken)
        if (t.rfind(prefix, 0) == 0)
            out.push_back(t.substr(prefix.size()));
    return out;
}
