/*
 * A touch of the foot starts one sequence that runs the whole break, from switching the collider
 * off to calling EnablePlatform. OnCreate must have run first, since the sequence uses the sprite
 * and colour it stores. EnablePlatform undoes the collider and visibility changes only; the colour
 * is put back earlier, by the sequence itself.
 */
#include "Scripts/Obstacles/BreakablePlatform.h"

#include <cmath>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Render/SpriteRenderer.h"

REGISTER_COMPONENT(BreakablePlatform) {
    r.Field("m_cooldown", &BreakablePlatform::m_cooldown)
        .Field("m_vfx", &BreakablePlatform::m_vfx)
        .Field("m_platform", &BreakablePlatform::m_platform)
        .Field("m_boxCollider", &BreakablePlatform::m_boxCollider)
        .Field("m_audioSource", &BreakablePlatform::m_audioSource)
        .Field("m_sfx", &BreakablePlatform::m_sfx)
        .State("m_platformSprite", &BreakablePlatform::m_platformSprite)
        .State("m_original_color", &BreakablePlatform::m_original_color)
        .Operation("EnablePlatform", &BreakablePlatform::EnablePlatform)
        .Validate([](const BreakablePlatform& b, ValidationErrors& e) {
            // isfinite turns away NaN and also infinity, which would keep the platform broken for
            // good.
            if (!(std::isfinite(b.m_cooldown) && b.m_cooldown > 0.0f))
                e.Add("m_cooldown", "must be a positive time");
            // OnCreate takes the colour from this renderer, so it has to exist.
            if (b.m_platform && !b.m_platform->GetComponent<SpriteRenderer>())
                e.Add("m_platform", "needs a SpriteRenderer");
        });
}

namespace {
constexpr float FLASH_TIME = 0.15f;
} // namespace

void BreakablePlatform::OnCreate() {
    m_platformSprite = m_platform->GetComponent<SpriteRenderer>();
    m_original_color = m_platformSprite->GetColor();
}

void BreakablePlatform::OnFootTouched() {
    StartSequence(BreakCoroutine());
}

Sequence BreakablePlatform::BreakCoroutine() {
    // NOTE: no guard; the collider goes off at once, so the foot cannot touch it again meanwhile.
    m_boxCollider->SetEnabled(false);
    m_platformSprite->SetColor(Color::White());
    m_audioSource->PlayOneShot(m_sfx);
    co_await Seconds(FLASH_TIME);
    m_vfx->SetActive(true);
    m_platform->SetActive(false);
    // Restored while the platform is hidden, so it comes back in its own colour.
    m_platformSprite->SetColor(m_original_color);
    // The cooldown counts from the vanishing: with 4 s the platform is whole again about 4.15 s
    // after the touch.
    co_await Seconds(m_cooldown);
    EnablePlatform();
}

void BreakablePlatform::EnablePlatform() {
    m_boxCollider->SetEnabled(true);
    m_platform->SetActive(true);
    m_vfx->SetActive(false);
}
