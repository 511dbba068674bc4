/*
 * Breaks a gem when a foot touches it, in a sequence that reports to the boss first and shows the
 * effect afterwards. The sequence handle doubles as the guard against a second start:
 * OnFootTouched sets it, and it is cleared when the break ends or when damage to the player stops
 * it. The gem's collider is its broken mark, which BossGemHint reads as well.
 */
#include "Scripts/Obstacles/BossGem.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Scripts/Obstacles/BossManager.h"
#include "Scripts/Player/PlayerHealth.h"

REGISTER_COMPONENT(BossGem) {
    r.Field("m_boss_manager", &BossGem::m_boss_manager)
        .Field("m_player_health", &BossGem::m_player_health)
        .Field("m_vfx", &BossGem::m_vfx)
        .Field("m_gem", &BossGem::m_gem)
        .Field("m_circleCollider", &BossGem::m_circleCollider)
        .Field("m_shine", &BossGem::m_shine)
        .Field("m_gem_index", &BossGem::m_gem_index)
        .Field("m_audiosource", &BossGem::m_audiosource)
        .Field("m_sfx", &BossGem::m_sfx)
        .State("m_destroy_gem_coroutine", &BossGem::m_destroy_gem_coroutine)
        .Operation("EnablePlatform", &BossGem::EnablePlatform)
        .Validate([](const BossGem& g, ValidationErrors& e) {
            // The break sequence dereferences this renderer without a check, so a missing one has
            // to be caught here.
            if (!g.m_shine || !g.m_shine->GetComponent<SpriteRenderer>())
                e.Add("m_shine", "the shine needs a SpriteRenderer");
        });
}

namespace {
constexpr float SHINE_DELAY = 0.25f;
// The shine's alpha per second.
constexpr float SHINE_SPEED = 2.0f;
} // namespace

void BossGem::OnCreate() {
    m_damage_received_listener =
        m_player_health->on_damage_received_event.Add([this] { OnDamageReceivedListener(); });
}

void BossGem::OnFootTouched() {
    if (!m_destroy_gem_coroutine)
        m_destroy_gem_coroutine = StartSequence(DestroyPlatformCoroutine());
}

Sequence BossGem::DestroyPlatformCoroutine() {
    m_audiosource->PlayOneShot(m_sfx);
    // The boss counts the gem before the first wait, so a break stopped by damage still counts.
    m_boss_manager->OnGemDestroyed(m_gem_index);
    m_circleCollider->SetEnabled(false);
    co_await Seconds(SHINE_DELAY);
    SpriteRenderer& shine = *m_shine->GetComponent<SpriteRenderer>();
    const Color color = shine.GetColor();
    float timer = 0.0f;
    m_shine->SetActive(true);
    // NOTE: the last alpha set is the last timer value below 1.
    while (timer < 1.0f) {
        shine.SetColor(Color(color.r, color.g, color.b, timer));
        // At 2 alpha per second the shine takes half a second, so the gem disappears about 0.25 +
        // 0.5 = 0.75 seconds after the touch.
        timer += SHINE_SPEED * Time::DeltaTime();
        co_await EndOfFrame();
    }
    m_vfx->SetActive(true);
    m_gem->SetActive(false);
    m_shine->SetActive(false);
    m_destroy_gem_coroutine = {};
}

void BossGem::OnDamageReceivedListener() {
    // Nothing is undone: the boss has counted the gem and its collider stays off.
    if (m_destroy_gem_coroutine) {
        StopSequence(m_destroy_gem_coroutine);
        m_destroy_gem_coroutine = {};
    }
}

// Leaves the boss's count of broken gems alone; BossManager::ResetBoss is what sets that to 0.
void BossGem::EnablePlatform() {
    m_circleCollider->SetEnabled(true);
    m_gem->SetActive(true);
    m_vfx->SetActive(false);
}
