/*
 * Sets up a level button once, at creation, from the highest unlocked level, and then answers taps
 * by loading the level's scene or by shaking. The rest position is what the shake depends on: each
 * frame is offset from it, and both the end of the shake and OnDisable put the button back there.
 */
#include "Scripts/Menu/LevelButton.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Render/Button.h"
#include "Platform/Render/Image.h"
#include "Scripts/Player/PlayerData.h"

REGISTER_COMPONENT(LevelButton) {
    r.Field("m_level", &LevelButton::m_level)
        .Field("m_button_background", &LevelButton::m_button_background)
        .Field("m_current_level_color", &LevelButton::m_current_level_color)
        .Field("m_previous_levels_color", &LevelButton::m_previous_levels_color)
        .Field("m_next_levels_color", &LevelButton::m_next_levels_color)
        .State("m_button_component", &LevelButton::m_button_component)
        .Operation("OnButtonTouched", &LevelButton::OnButtonTouched)
        .Operation("OnLockedButtonTouched", &LevelButton::OnLockedButtonTouched)
        .Validate([](const LevelButton& b, ValidationErrors& e) {
            const int scene_count = static_cast<int>(World::Current().SceneList().size());
            if (b.m_level < 0 || b.m_level >= scene_count)
                e.Add("m_level", "is not in the scene list (" + std::to_string(scene_count) + " scenes)");
            if (!b.GetComponent<Button>())
                e.Add("m_button_component", "the object needs a Button");
        });
}

namespace {
// The locked button's shake: side to side, dying away.
constexpr float SHAKE_DURATION = 0.4f;
constexpr float SHAKE_AMPLITUDE = 12.0f; // pixels
// Full swings within the duration: 4 in 0.4 s, so each takes 0.1 s.
constexpr float SHAKE_SWINGS = 4.0f;
} // namespace

void LevelButton::OnCreate() {
    // Taken before a shake can move the button. A later move by other code is not followed: the
    // next shake or disable returns the button to this place.
    m_rest_position = gameObject().LocalPosition();
    m_button_component = GetComponent<Button>();
    const int highest = PlayerData::HighestLevel();
    // With 3 as the highest level, the buttons of levels 0 to 3 can be pressed: 3 gets the current
    // colour, 0 to 2 the previous one, and 4 onwards stay locked in the next one.
    m_button_component->SetInteractable(highest >= m_level);
    if (m_level == highest)
        m_button_background->SetColor(m_current_level_color);
    else if (m_level < highest)
        m_button_background->SetColor(m_previous_levels_color);
    else
        m_button_background->SetColor(m_next_levels_color);
}

void LevelButton::OnButtonTouched() {
    World::Current().LoadScene(m_level);
}

void LevelButton::OnLockedButtonTouched() {
    // A tap during a shake starts it over; two running at once would both write the position.
    StopSequence(m_shake_coroutine);
    m_shake_coroutine = StartSequence(Shake());
}

Sequence LevelButton::Shake() {
    for (float t = 0.0f; t < SHAKE_DURATION; t += Time::DeltaTime()) {
        // Falls from 1 towards 0 and shrinks the swing. At t = 0.025 s it is 0.9375 and the sine
        // is at its first peak of 1, so the offset is 12 * 0.9375 = 11.25 pixels.
        const float left = 1.0f - t / SHAKE_DURATION;
        const float offset = SHAKE_AMPLITUDE * left *
                             std::sin(2.0f * std::numbers::pi_v<float> * SHAKE_SWINGS * t / SHAKE_DURATION);
        gameObject().SetLocalPosition(m_rest_position + Vector3(offset, 0.0f, 0.0f));
        co_await EndOfFrame();
    }
    // The last offset drawn need not be 0, so the exact place is set again.
    gameObject().SetLocalPosition(m_rest_position);
}

// Hiding the selector stops the shake wherever it was.
void LevelButton::OnDisable() {
    gameObject().SetLocalPosition(m_rest_position);
}
