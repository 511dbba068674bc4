#include "Scripts/TalismanAnimation.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Mathf.h"
#include "Platform/Core/Time.h"

REGISTER_COMPONENT(TalismanAnimation) {
    r.Field("m_sun_clock_transfom", &TalismanAnimation::m_sun_clock_transfom)
        .Field("m_gems", &TalismanAnimation::m_gems)
        .Field("m_level", &TalismanAnimation::m_level)
        .Field("m_sun_clock_target_rotation", &TalismanAnimation::m_sun_clock_target_rotation)
        .Field("m_sun_clock_sfx", &TalismanAnimation::m_sun_clock_sfx)
        .Field("m_gem_sfx", &TalismanAnimation::m_gem_sfx)
        .Field("m_moon_sfx", &TalismanAnimation::m_moon_sfx)
        .Field("m_eye_sfx", &TalismanAnimation::m_eye_sfx)
        .Field("m_audio_source", &TalismanAnimation::m_audio_source)
        .Field("m_audio_source2", &TalismanAnimation::m_audio_source2)
        .Field("m_moon_animator", &TalismanAnimation::m_moon_animator)
        .Field("m_left_eye_red_vfx", &TalismanAnimation::m_left_eye_red_vfx)
        .Field("m_right_eye_red_vfx", &TalismanAnimation::m_right_eye_red_vfx)
        .Field("m_show_left_eye", &TalismanAnimation::m_show_left_eye)
        .Field("m_show_right_eye", &TalismanAnimation::m_show_right_eye)
        .State("m_current_gem", &TalismanAnimation::m_current_gem)
        .Operation("MoveSunClock", &TalismanAnimation::MoveSunClock)
        .Operation("DestroyGem", &TalismanAnimation::DestroyGem)
        .Operation("PlaySFX", &TalismanAnimation::PlaySFX);
}

namespace {
// The moon glows on this level, and its clock stands still.
constexpr float GLOW_LEVEL = 12.0f;
// The moon opens its eyes after the clock on this level.
constexpr float MOON_EYES_LEVEL = 11.0f;
constexpr float GLOW_DELAY = 2.0f;
// The clock's progress per second.
constexpr float SUN_CLOCK_SPEED = 1.2f;
} // namespace

// The talisman stays inactive until the statue switches it on, so this runs at that moment.
void TalismanAnimation::Start() {
    for (size_t k = 0; k < m_gems.size(); ++k) {
        const float j = static_cast<float>(k + 1);
        // The gems of the levels already passed are hidden.
        m_gems[k]->SetActive(m_level <= j);
        if (j == m_level)
            m_current_gem = m_gems[k];
    }
    if (m_level == GLOW_LEVEL)
        StartSequence(StartGlowSunAnimation());
}

Sequence TalismanAnimation::StartGlowSunAnimation() {
    co_await Seconds(GLOW_DELAY);
    m_moon_animator->SetTrigger("glow");
    m_audio_source2->PlayOneShot(m_moon_sfx);
}

void TalismanAnimation::MoveSunClock() {
    StartSequence(MoveSunClockCoroutine());
}

Sequence TalismanAnimation::MoveSunClockCoroutine() {
    if (m_level == GLOW_LEVEL)
        co_return;
    float t = 0.0f;
    // In 0..360 degrees.
    const float start_angle = m_sun_clock_transfom->GetRotation().ZAngle();
    m_audio_source2->PlayOneShot(m_sun_clock_sfx);
    // NOTE: the hand turns over the plain angle values, not along the shorter way round.
    while (t <= 1.0f) {
        SetSunClockAngle(Mathf::Lerp(start_angle, m_sun_clock_target_rotation, t));
        t += SUN_CLOCK_SPEED * Time::DeltaTime();
        co_await EndOfFrame();
    }
    SetSunClockAngle(m_sun_clock_target_rotation);
    if (m_level == MOON_EYES_LEVEL) {
        m_moon_animator->SetTrigger("eyes");
        m_audio_source2->PlayOneShot(m_moon_sfx);
    }
    if (m_show_left_eye)
        ShowRedEye(*m_left_eye_red_vfx);
    if (m_show_right_eye)
        ShowRedEye(*m_right_eye_red_vfx);
}

void TalismanAnimation::SetSunClockAngle(float z_degrees) {
    const Vector3 euler = m_sun_clock_transfom->GetRotation().EulerAngles();
    m_sun_clock_transfom->SetRotation(Rotation::Euler(euler.x, euler.y, z_degrees));
}

void TalismanAnimation::ShowRedEye(GameObject& eye) {
    eye.SetActive(true);
    m_audio_source2->PlayOneShot(m_eye_sfx);
}

void TalismanAnimation::DestroyGem() {
    // No gem's number equals the level: too few gems, or a level that is not a whole number.
    if (!m_current_gem) {
        Log::Warning("There is no current gem");
        return;
    }
    // A gem without an animation controller is left as it is, silently.
    if (Animator* animator = m_current_gem->GetComponent<Animator>()) {
        animator->SetTrigger("Destroy");
        m_audio_source->PlayOneShot(m_gem_sfx);
    }
}

void TalismanAnimation::PlaySFX(const AudioClip* sfx) {
    m_audio_source2->PlayOneShot(sfx);
}
