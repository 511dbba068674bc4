#include "Platform/Render/EventSystem.h"

#include <algorithm>

#include "Platform/Core/World.h"
#include "Platform/Render/Button.h"

namespace {
// Room for this many fingers on buttons at once.
constexpr size_t FINGERS = 10;

// The hit test's list, kept from call to call: a touch's hit test allocates nothing.
std::vector<Button*>& HitList() {
    static std::vector<Button*> buttons;
    return buttons;
}

// Room for every button of the world, inactive ones too: any of them may be switched on.
void MakeRoomForButtons(const World& world) {
    std::vector<Button*>& buttons = HitList();
    buttons.clear();
    world.FindObjectsByType(buttons, true);
    buttons.clear();
}
} // namespace

EventSystem::EventSystem(World& world)
    : m_scene_loaded(world.sceneLoaded.Add([&world](int) { MakeRoomForButtons(world); })) {
    m_captures.reserve(FINGERS);
    Input::SetTouchClaimer([this](const Touch& touch) { return Claim(touch); });
}

EventSystem::~EventSystem() {
    Input::SetTouchClaimer(nullptr);
}

bool EventSystem::IsPointerOverUi(Vector2 point) {
    return TopmostAt(point) != nullptr;
}

Button* EventSystem::TopmostAt(Vector2 point) {
    if (!World::Exists())
        return nullptr;
    std::vector<Button*>& buttons = HitList();
    buttons.clear();
    World::Current().FindObjectsByType(buttons);
    // The overlay draws in tree order: the last one is on top.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if ((*it)->IsEnabled() && (*it)->ContainsScreenPoint(point))
            return *it;
    return nullptr;
}

bool EventSystem::Claim(const Touch& touch) {
    Button* button = TopmostAt(touch.position);
    if (!button)
        return false;
    // A finger id can come round again, so a leftover capture goes first and each finger keeps at
    // most one.
    std::erase_if(m_captures, [&](const Capture& c) { return c.finger == touch.finger_id; });
    m_captures.push_back({touch.finger_id, button});
    return true;
}

void EventSystem::LateUpdate(float) {
    for (const Touch& touch : Input::ClaimedTouches())
        Dispatch(touch);
}

void EventSystem::Dispatch(const Touch& touch) {
    auto it = std::find_if(m_captures.begin(), m_captures.end(),
                           [&](const Capture& c) { return c.finger == touch.finger_id; });
    if (it == m_captures.end())
        return;
    // Read before the erase invalidates the iterator. An ending touch drops its capture even when
    // the button is gone or disabled, so none lingers.
    Button* button = it->button.Get();
    const bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (ends)
        m_captures.erase(it);
    if (!button || !button->IsActiveAndEnabled())
        return;
    const bool over = button->ContainsScreenPoint(touch.position);
    switch (touch.phase) {
    case TouchPhase::Began:
        button->PointerDown();
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        button->PointerMove(over);
        break;
    case TouchPhase::Ended:
        button->PointerUp(over);
        break;
    case TouchPhase::Canceled:
        button->PointerUp(false);
        break;
    }
}
