#pragma once
#include "Platform/Core/Color.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Scripts/Player/IFootSurface.h"

class AudioClip;
class AudioSource;
class BoxCollider2D;
class SpriteRenderer;

// A platform that breaks under the kicking foot (the kick itself still happens): it flashes white
// for 0.15 s, vanishes behind its break effect, and comes back m_cooldown seconds later.
class BreakablePlatform : public Component, public IFootSurface {
    DECLARE_COMPONENT(BreakablePlatform);

public:
    void OnFootTouched() override;
    // Whole again: the collider on, the platform shown, the effect hidden.
    void EnablePlatform();

    void OnCreate() override;

private:
    Sequence BreakCoroutine();

    float m_cooldown = 4.0f; // seconds broken
    Ref<GameObject> m_vfx;
    Ref<GameObject> m_platform;
    Ref<BoxCollider2D> m_boxCollider;
    Ref<AudioSource> m_audioSource;
    const AudioClip* m_sfx = nullptr;
    Ref<SpriteRenderer> m_platformSprite; // m_platform's
    Color m_original_color;
};
