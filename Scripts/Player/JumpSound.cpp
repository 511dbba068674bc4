/*
 * Plays one sound per kick and another for a miss, both through the same audio source. A kick
 * during a combo raises the pitch and restarts the timeout; a timeout that runs its full length
 * closes the combo, so the next kick draws a new random starting pitch.
 */
#include "Scripts/Player/JumpSound.h"

#include <algorithm>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Random.h"
#include "Scripts/Player/Legs.h"

namespace {
constexpr float COMBO_PITCH_STEP = 0.1f;
constexpr float MAX_PITCH = 3.0f;
constexpr float MIN_START_PITCH = 0.8f;
constexpr float MAX_START_PITCH = 1.2f;
} // namespace

REGISTER_COMPONENT(JumpSound) {
    r.Field("m_lengs", &JumpSound::m_lengs)
        .Field("m_jump_source", &JumpSound::m_jump_source)
        .Field("m_jump_sound", &JumpSound::m_jump_sound)
        .Field("m_max_combo_time", &JumpSound::m_max_combo_time)
        .Optional("m_miss_sound", &JumpSound::m_miss_sound)
        .State("m_current_pitch", &JumpSound::m_current_pitch)
        .State("m_is_in_combo", &JumpSound::m_is_in_combo)
        .State("m_combo_time_out_coroutine", &JumpSound::m_combo_time_out_coroutine)
        .Validate([](const JumpSound& s, ValidationErrors& e) {
            if (!(s.m_max_combo_time >= 0.0f))
                e.Add("m_max_combo_time", "must not be negative");
        });
}

void JumpSound::OnCreate() {
    m_jump_listener = m_lengs->on_foot_touched_ground_event.Add([this] { OnJump(); });
    m_miss_listener = m_lengs->on_foot_missed_ground_event.Add([this] { OnMiss(); });
}

void JumpSound::OnMiss() {
    if (!m_miss_sound)
        return;
    // The source still carries the last kick's pitch. m_current_pitch is left alone, so a miss
    // does not disturb a running combo.
    m_jump_source->SetPitch(1.0f);
    m_jump_source->PlayOneShot(m_miss_sound);
}

void JumpSound::OnJump() {
    if (m_is_in_combo) {
        // A combo that starts at 0.9 goes on with 1.0, then 1.1.
        m_current_pitch = std::min(m_current_pitch + COMBO_PITCH_STEP, MAX_PITCH);
        // Left running, the earlier timeout would end the combo too soon, counting from an older
        // kick.
        StopSequence(m_combo_time_out_coroutine);
    } else {
        m_is_in_combo = true;
        m_current_pitch = Random::Range(MIN_START_PITCH, MAX_START_PITCH);
    }
    m_combo_time_out_coroutine = StartSequence(ComboTimeOut());
    m_jump_source->SetPitch(m_current_pitch);
    m_jump_source->PlayOneShot(m_jump_sound);
}

Sequence JumpSound::ComboTimeOut() {
    co_await Seconds(m_max_combo_time);
    m_is_in_combo = false;
    m_combo_time_out_coroutine = {};
}
