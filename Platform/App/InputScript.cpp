/*
 * Converts between script text and events, and plays the events back. Parse fills m_events and
 * sorts them by frame, and Line does the reverse for one event. Apply, called with rising frame
 * numbers, moves m_next through the list, sending keys straight to Input and touches through
 * m_tracker, which builds the frame's touch list. m_next does not go back, so playing a script
 * again takes a new object.
 */
#include "Platform/App/InputScript.h"

#include <algorithm>
#include <charconv>
#include <iomanip>
#include <sstream>

#include "Platform/Core/ContentFiles.h"
#include "Platform/Core/TextExcerpt.h"
#include "Platform/Input/Input.h"

namespace {
bool PhaseFromName(const std::string& name, TouchPhase& phase) {
    static const std::pair<const char*, TouchPhase> names[] = {
        {"began", TouchPhase::Began},           {"moved", TouchPhase::Moved},
        {"stationary", TouchPhase::Stationary}, {"ended", TouchPhase::Ended},
        {"cancelled", TouchPhase::Canceled},    {"canceled", TouchPhase::Canceled},
    };
    for (const auto& [text, value] : names)
        if (name == text)
            return phase = value, true;
    return false;
}

// The names must be ones PhaseFromName accepts, since the output of Line is parsed again; of the
// two spellings it reads for Canceled, this writes "cancelled".
const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "stationary";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Canceled:
        return "cancelled";
    }
    return "";
}

std::string Quoted(const std::string& word) {
    return "'" + TextExcerpt::Of(word) + "'";
}

// The frame a line starts with: digits only, and within the frame counter.
std::string ReadFrame(const std::string& word, long& frame) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, frame);
    if (error == std::errc::result_out_of_range)
        return "frame " + Quoted(word) + " is too large";
    // from_chars stops at the first character that does not fit: "12x" gives 12 with stop at the
    // x, so the second test refuses it. "+5" fails outright, as no plus sign is accepted.
    if (error != std::errc() || stop != end)
        return "expected a frame number, not " + Quoted(word);
    // A minus sign is accepted for a long, so "-5" gets this far.
    if (frame < 0)
        return "frame numbers start at 0";
    // An empty reason tells Parse that the frame is good.
    return "";
}
} // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
    std::string text, why;
    if (!ContentFiles::ReadText(path, text, &why)) {
        error = path + ": cannot open input script (" + why + ")";
        return false;
    }
    return Parse(text, path, error);
}

// Events are appended line by line, so when a bad line ends the parse, those of the lines before
// it stay in m_events, unsorted.
bool InputScript::Parse(const std::string& text, const std::string& name, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Cuts a trailing comment. Without a '#', find returns npos and substr keeps the whole
        // line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Event e{};
        std::string frame, kind;
        if (!(words >> frame))
            continue; // blank or comment
        // Returns false itself, so each error below can set the message and leave Parse in one
        // statement.
        auto fail = [&](const std::string& what) {
            error = name + ":" + std::to_string(number) + ": " + what;
            return false;
        };
        if (const std::string bad_frame = ReadFrame(frame, e.frame); !bad_frame.empty())
            return fail(bad_frame);
        if (!(words >> kind))
            return fail("expected 'touch' or 'key' after the frame");
        std::string word, extra;
        if (kind == "touch") {
            e.is_touch = true;
            if (!(words >> word) || !PhaseFromName(word, e.phase))
                return fail("expected a phase: began, moved, stationary, ended or cancelled");
            if (!(words >> e.x >> e.y))
                return fail("expected the touch's x and y in pixels");
        } else if (kind == "key") {
            std::string state;
            // KeyCode::None doubles as "no such name", so a script cannot name that key.
            if (!(words >> word) || (e.key = KeyCodeFromName(word)) == KeyCode::None)
                return fail("unknown key " + Quoted(word));
            if (!(words >> state) || (state != "down" && state != "up"))
                return fail("expected 'down' or 'up' after the key");
            e.down = state == "down";
        } else {
            return fail("expected 'touch' or 'key', not " + Quoted(kind));
        }
        if (words >> extra)
            return fail("unexpected " + Quoted(extra) + " at the end of the line");
        m_events.push_back(e);
    }
    // Apply relies on rising frames, while the lines may come in any order. The stable sort keeps
    // file order within a frame: "5 key escape down" followed by "5 key escape up" stays a press
    // and then a release.
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

std::string InputScript::Line(const Event& e) {
    std::ostringstream line;
    line << e.frame;
    if (e.is_touch) // nine digits read back to the same float
        line << " touch " << PhaseName(e.phase) << ' ' << std::setprecision(9) << e.x << ' ' << e.y;
    else
        line << " key " << KeyCodeName(e.key) << (e.down ? " down" : " up");
    return line.str();
}

const std::vector<Touch>& InputScript::Apply(long frame) {
    // Events at or before the frame are played, so a skipped frame does not hold up the list: if
    // the calls go from 9 to 11, the events of frame 10 are applied at 11.
    for (; m_next < m_events.size() && m_events[m_next].frame <= frame; ++m_next) {
        const Event& e = m_events[m_next];
        if (!e.is_touch) {
            Input::SetKey(e.key, e.down);
            continue;
        }
        const Vector2 position{e.x, e.y};
        switch (e.phase) {
        case TouchPhase::Began:
            m_tracker.Down(m_finger, position);
            break;
        case TouchPhase::Moved:
        // Both hand over just a position; m_tracker is not told which of the two phases the script
        // named.
        case TouchPhase::Stationary:
            m_tracker.Move(m_finger, position);
            break;
        case TouchPhase::Ended:
            m_tracker.Up(m_finger, position);
            break;
        case TouchPhase::Canceled:
            m_tracker.Cancel(m_finger);
            break;
        }
    }
    // Runs on frames without events too, so that a finger held down is still reported. The
    // returned list is overwritten by the next call.
    m_tracker.NextFrame(m_touches);
    return m_touches;
}
