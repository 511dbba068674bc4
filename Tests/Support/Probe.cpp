/*
 * Turns component hooks into Recorder entries, such as "probe.start@0" in frame 0, then runs the
 * scripted action.
 */
#include "Tests/Support/Probe.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Tests/Support/Recorder.h"

REGISTER_COMPONENT(Probe) {
    r.Field("m_label", &Probe::m_label)
        .Field("m_record_ticks", &Probe::m_record_ticks)
        .Operation("Ping", &Probe::Ping);
}

void Probe::Hook(const std::string& name) {
    Recorder::Add(m_label + "." + name + "@" + std::to_string(Time::FrameCount()));
    // Calling an empty std::function would throw.
    if (action)
        action(*this, name);
}
