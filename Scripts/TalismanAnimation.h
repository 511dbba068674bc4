#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

class Animator;
class AudioClip;
class AudioSource;

// The statue's talisman: a sun clock whose hand turns to a target angle, the row of the levels'
// gems, a moon that glows on level 12 and opens its eyes on level 11, and two red eyes. Its
// operations are called by the events of its own animation clips.
class TalismanAnimation : public Component {
    DECLARE_COMPONENT(TalismanAnimation);

public:
    // Turns the clock's hand, then lights the moon's eyes and the red eyes as this level asks.
    void MoveSunClock();
    // Breaks this level's gem.
    void DestroyGem();
    // Plays sfx once on the second source.
    void PlaySFX(const AudioClip* sfx);

    void Start() override;

private:
    Sequence StartGlowSunAnimation();
    Sequence MoveSunClockCoroutine();
    // Sets the hand's z angle, keeping its x and y.
    void SetSunClockAngle(float z_degrees);
    void ShowRedEye(GameObject& eye);

    Ref<GameObject> m_sun_clock_transfom;
    std::vector<Ref<GameObject>> m_gems; // entry k is the gem of level k + 1
    float m_level = 1.0f;
    float m_sun_clock_target_rotation = 1.0f; // degrees about z
    const AudioClip* m_sun_clock_sfx = nullptr;
    const AudioClip* m_gem_sfx = nullptr;
    const AudioClip* m_moon_sfx = nullptr;
    const AudioClip* m_eye_sfx = nullptr;
    Ref<AudioSource> m_audio_source;
    Ref<AudioSource> m_audio_source2;
    Ref<Animator> m_moon_animator;
    Ref<GameObject> m_left_eye_red_vfx;
    Ref<GameObject> m_right_eye_red_vfx;
    bool m_show_left_eye = false;
    bool m_show_right_eye = false;
    Ref<GameObject> m_current_gem;
};
