/*
 * Turns a foot's contact into a flip of the whole platform group. Enter and stay both lead to
 * Touch, which filters the contact, flips its own state, hands the new state to the manager to
 * spread, and starts the reload. m_can_touch is the lock between touches, closed by Touch and
 * reopened by ReloadCoroutine.
 */
#include "Scripts/Obstacles/ABPlatform/Switch.h"

#include <cmath>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collider2D.h"
#include "Scripts/Obstacles/ABPlatform/ABPlatforms.h"
#include "Scripts/Obstacles/ABPlatform/Platform.h"
#include "Scripts/Player/Legs.h"

REGISTER_COMPONENT(Switch) {
    r.Field("m_manager", &Switch::m_manager)
        .Field("m_state", &Switch::m_state)
        .Field("m_state_enable", &Switch::m_state_enable)
        .Field("m_state_disable", &Switch::m_state_disable)
        .Field("m_reload_time", &Switch::m_reload_time)
        .Field("m_source", &Switch::m_source)
        .Field("m_sound", &Switch::m_sound)
        .State("m_can_touch", &Switch::m_can_touch)
        .Validate([](const Switch& s, ValidationErrors& e) {
            if (!Platform::IsGroupState(s.m_state))
                e.Add("m_state", "must be 1 or -1");
            // Without a reload the foot that stays flips the group every other step.
            if (!(std::isfinite(s.m_reload_time) && s.m_reload_time > 0.0f))
                e.Add("m_reload_time", "must be a positive time");
        });
}

void Switch::SetState(int state) {
    m_state = state;
    Platform::ShowState(state, *m_state_enable, *m_state_disable);
}

void Switch::OnTriggerEnter(Collider2D& other) {
    Touch(other);
}

// Stay events count too, so a foot already inside when its leg starts to extend still flips the
// switch.
void Switch::OnTriggerStay(Collider2D& other) {
    Touch(other);
}

void Switch::Touch(Collider2D& other) {
    if (!m_can_touch || !other.gameObject().CompareTag("Foot"))
        return;
    const Legs* legs = other.gameObject().GetComponentInParent<Legs>();
    if (!legs || !(legs->IsElonging() || legs->IsRetaining()))
        return;
    // The flip comes before the manager call because that call passes m_state: from 1 the group
    // receives -1, which turns set A off and set B on.
    SetState(-m_state);
    m_can_touch = false;
    m_manager->OnSwitchTouched(m_state);
    StartSequence(ReloadCoroutine());
    m_source->PlayOneShot(m_sound);
}

Sequence Switch::ReloadCoroutine() {
    co_await Seconds(m_reload_time);
    m_can_touch = true;
}
