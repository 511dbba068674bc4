/*
 * Keeps the input state in one static State that the driver calls write and the game's queries
 * read. Each frame BeginFrame must come first, as it clears the key edges that SetKey then
 * records; SetTouches replaces the touch lists and splits them between game and overlay. Claimed
 * finger ids last across frames, so a finger stays with the overlay until it ends. Nothing here
 * locks, so the calls belong on one thread.
 */
#include "Platform/Input/Input.h"

#include <algorithm>
#include <array>

namespace {
// Sizes the key arrays, which Index uses without a bounds check, so Z must stay the last KeyCode.
constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::Z) + 1;
struct State {
    State() {
        touches.reserve(FINGERS_AT_ONCE);
        claimed_touches.reserve(FINGERS_AT_ONCE);
        claimed_fingers.reserve(FINGERS_AT_ONCE);
    }
    std::vector<Touch> touches;
    std::vector<Touch> claimed_touches;
    std::vector<int> claimed_fingers;
    std::array<bool, KEY_COUNT> held{};
    std::array<bool, KEY_COUNT> down{};
    std::array<bool, KEY_COUNT> up{};
    Vector2 stick;
    int width = 1280;
    int height = 720;
    bool blocked = false;
};
State& Get() {
    static State state;
    return state;
}
std::function<bool(const Touch&)>& Claimer() {
    static std::function<bool(const Touch&)> claimer;
    return claimer;
}
size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}
bool Ends(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}
} // namespace

int Input::TouchCount() {
    return Get().blocked ? 0 : static_cast<int>(Get().touches.size());
}
Touch Input::GetTouch(int index) {
    // A negative index turns into a huge size_t, so at() throws for it as for one past the end.
    return Get().touches.at(static_cast<size_t>(index));
}
bool Input::GetKey(KeyCode key) {
    return Get().held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return Get().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return Get().up[Index(key)];
}

float Input::GetAxisRaw(std::string_view axis) {
    auto pair = [](KeyCode negative, KeyCode negative_alt, KeyCode positive, KeyCode positive_alt,
                   float stick) {
        const bool neg = GetKey(negative) || GetKey(negative_alt);
        const bool pos = GetKey(positive) || GetKey(positive_alt);
        // Opposite keys cancel to 1 - 1 = 0, and any held key overrides the stick.
        return neg || pos ? (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f) : stick;
    };
    const Vector2 stick = Get().stick;
    if (axis == "Horizontal")
        return pair(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D, stick.x);
    if (axis == "Vertical")
        return pair(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W, stick.y);
    return 0.0f;
}

int Input::ScreenWidth() {
    return Get().width;
}
int Input::ScreenHeight() {
    return Get().height;
}

void Input::SetScreenSize(int width, int height) {
    Get().width = width;
    Get().height = height;
}

void Input::BeginFrame() {
    Get().down.fill(false);
    Get().up.fill(false);
}

void Input::SetTouches(const std::vector<Touch>& touches) {
    State& s = Get();
    s.touches.clear();
    s.claimed_touches.clear();
    for (const Touch& touch : touches) {
        auto claimed = std::find(s.claimed_fingers.begin(), s.claimed_fingers.end(), touch.finger_id);
        if (touch.phase == TouchPhase::Began) {
            if (claimed != s.claimed_fingers.end())
                s.claimed_fingers.erase(claimed); // a finger id used again
            claimed = s.claimed_fingers.end();
            // Only a beginning touch is offered, so one that began while blocked stays with the
            // game after unblocking. insert may move the storage, hence the returned iterator.
            if (!s.blocked && Claimer() && Claimer()(touch))
                claimed = s.claimed_fingers.insert(claimed, touch.finger_id);
        }
        if (claimed == s.claimed_fingers.end()) {
            s.touches.push_back(touch);
            continue;
        }
        s.claimed_touches.push_back(touch);
        // Released after being listed, so the overlay still sees the final phase.
        if (Ends(touch.phase))
            s.claimed_fingers.erase(claimed);
    }
}

void Input::SetTouchClaimer(std::function<bool(const Touch&)> claimer) {
    Claimer() = std::move(claimer);
}

const std::vector<Touch>& Input::ClaimedTouches() {
    static const std::vector<Touch> none;
    return Get().blocked ? none : Get().claimed_touches;
}

void Input::SetKey(KeyCode key, bool down) {
    State& s = Get();
    const size_t i = Index(key);
    // Repeated reports of the same state make no new edge. A press and release within one frame
    // sets both edges and leaves held false.
    if (s.held[i] == down)
        return;
    s.held[i] = down;
    (down ? s.down : s.up)[i] = true;
}

void Input::SetStick(Vector2 stick) {
    Get().stick = Vector2(Mathf::Clamp(stick.x, -1.0f, 1.0f), Mathf::Clamp(stick.y, -1.0f, 1.0f));
}

void Input::SetTouchesBlocked(bool blocked) {
    Get().blocked = blocked;
}

void Input::Reset() {
    const int width = Get().width, height = Get().height;
    // Held keys are dropped without an up edge. The claimer lives outside State and so survives.
    Get() = State();
    Get().width = width;
    Get().height = height;
}
