/*
 * Builds kicks from an angle, varies them, and converts them to and from input script events.
 * Positions turn about the press and frames shift together, so a varied kick keeps its drag length
 * and its held time.
 */
#include "Kick.h"

#include <cmath>
#include <sstream>

namespace {
constexpr float DRAG_PIXELS = 100.0f;
constexpr float DEGREES = 3.14159265f / 180.0f;

InputScript::Event TouchLine(long frame, TouchPhase phase, float x, float y) {
    InputScript::Event e{};
    e.frame = frame;
    e.is_touch = true;
    e.phase = phase;
    e.x = x;
    e.y = y;
    return e;
}

// Plain rotation of the offset from about: an offset of (100, 0) turned by 90 degrees becomes (0,
// 100).
InputScript::Event Turned(InputScript::Event e, const InputScript::Event& about, float degrees) {
    const float c = std::cos(degrees * DEGREES), s = std::sin(degrees * DEGREES);
    const float dx = e.x - about.x, dy = e.y - about.y;
    e.x = about.x + dx * c - dy * s;
    e.y = about.y + dx * s + dy * c;
    return e;
}

} // namespace

// The drag is subtracted from the centre because the ball flies away from it: on a 1280x720
// screen, 0 degrees drags from (640, 360) to (540, 360).
Kick Kick::Aimed(long release_frame, float launch_degrees, int screen_width, int screen_height) {
    const float cx = static_cast<float>(screen_width) / 2, cy = static_cast<float>(screen_height) / 2;
    const float x = cx - std::cos(launch_degrees * DEGREES) * DRAG_PIXELS;
    const float y = cy - std::sin(launch_degrees * DEGREES) * DRAG_PIXELS;
    // A release at frame 60 moves at 52 and presses at 51.
    const long moved = release_frame - HOLD_FRAMES;
    return {TouchLine(moved - 1, TouchPhase::Began, cx, cy),
            {TouchLine(moved, TouchPhase::Moved, x, y)},
            TouchLine(release_frame, TouchPhase::Ended, x, y)};
}

long Kick::HeldFrames() const {
    return release.frame - (drags.empty() ? press.frame : drags.front().frame);
}

// The press changes its frame but not its place, being the centre of the turn.
Kick Kick::Perturbed(long frames, float degrees) const {
    Kick k = *this;
    k.press.frame += frames;
    for (InputScript::Event& drag : k.drags) {
        drag = Turned(drag, press, degrees);
        drag.frame += frames;
    }
    k.release = Turned(release, press, degrees);
    k.release.frame += frames;
    return k;
}

namespace Kicks {
// The header goes out as it is, so it must bring its own line break.
std::string ToScript(const std::vector<Kick>& kicks, const std::string& header) {
    std::ostringstream out;
    out << header;
    for (const Kick& kick : kicks) {
        out << InputScript::Line(kick.press) << '\n';
        for (const InputScript::Event& drag : kick.drags)
            out << InputScript::Line(drag) << '\n';
        out << InputScript::Line(kick.release) << '\n';
    }
    return out.str();
}

std::vector<Kick> FromScript(const InputScript& script) {
    std::vector<Kick> kicks;
    bool down = false;
    for (const InputScript::Event& e : script.Events()) {
        if (!e.is_touch)
            continue;
        if (e.phase == TouchPhase::Began) {
            // The press stands in for the release until the finger's end or cancel replaces it.
            kicks.push_back({e, {}, e});
            down = true;
        } else if (down && (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)) {
            // Events after this are skipped until the next press.
            kicks.back().release = e;
            down = false;
        } else if (down) {
            kicks.back().drags.push_back(e);
        }
    }
    if (down)
        kicks.pop_back(); // a finger never lifted kicks nothing
    return kicks;
}
} // namespace Kicks
