/*
 * OnCreate fills the pool, and StartSpawning sets two endless sequences going that share their
 * state. UpdateDirection keeps m_direction_to_player fresh each frame, while ShootSequence
 * switches m_is_aiming and copies the direction when aiming ends. Shoot takes a thorn from the
 * pool's front, and the thorn's own event brings it back through GoBackToPool. OnCreate has to
 * come before StartSpawning, or the shots find no thorn.
 */
#include "Scripts/Obstacles/FinalBossThornSpawner.h"

#include <string>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/World.h"
#include "Platform/Render/LineRenderer.h"
#include "Scripts/Obstacles/BossThorns.h"

REGISTER_COMPONENT(FinalBossThornSpawner) {
    using S = FinalBossThornSpawner;
    r.Field("thorn", &S::thorn)
        .Field("poolSize", &S::poolSize)
        .Field("spawnPoint", &S::spawnPoint)
        .Field("aimTime", &S::aimTime)
        .Field("shootAnticipation", &S::shootAnticipation)
        .Field("shootDuration", &S::shootDuration)
        .Field("objectsParent", &S::objectsParent)
        .Field("m_player_transform", &S::m_player_transform)
        .Optional("m_aim", &S::m_aim)
        .Field("m_guide_line", &S::m_guide_line)
        .Field("m_guide_line_normal_color", &S::m_guide_line_normal_color)
        .Field("m_guide_line_shot_color", &S::m_guide_line_shot_color)
        .State("m_direction_to_player", &S::m_direction_to_player)
        .State("m_direction_to_shoot", &S::m_direction_to_shoot)
        .State("m_is_aiming", &S::m_is_aiming)
        .Validate([](const S& s, ValidationErrors& e) {
            if (s.poolSize <= 0 || s.poolSize > S::MAX_POOL_SIZE)
                e.Add("poolSize", "must be 1 to " + std::to_string(S::MAX_POOL_SIZE) + ", is " +
                                      std::to_string(s.poolSize));
            // The negated comparisons also catch NaN, which a plain < 0 test would let through.
            if (!(s.aimTime >= 0.0f) || !(s.shootAnticipation >= 0.0f) || !(s.shootDuration >= 0.0f))
                e.Add("aimTime", "aimTime, shootAnticipation and shootDuration must be 0 or more");
            else if (!(s.aimTime + s.shootAnticipation + s.shootDuration > 0.0f))
                e.Add("aimTime", "the cycle (aimTime + shootAnticipation + shootDuration) must be positive");
        });
}

namespace {
// Below this distance the player stands on the spawn point and there is no direction.
constexpr float NO_DIRECTION_LENGTH = 1e-5f;
} // namespace

void FinalBossThornSpawner::OnCreate() {
    pool.clear();
    for (int i = 0; i < poolSize; ++i) {
        GameObject* copy = Scene::Instantiate(thorn->gameObject(), objectsParent.Get());
        BossThorns& thorns = *copy->GetComponent<BossThorns>();
        m_thorn_listeners.push_back(
            thorns.on_thorn_destroyed_event.Add([this](BossThorns& t) { OnThornDestroyedListener(t); }));
        pool.push_back(&thorns);
        copy->SetActive(false);
    }
}

void FinalBossThornSpawner::StartSpawning() {
    StartSequence(UpdateDirection());
    StartSequence(ShootSequence());
}

Sequence FinalBossThornSpawner::UpdateDirection() {
    while (true) {
        m_direction_to_player = DirectionToPlayer();
        co_await EndOfFrame();
        // The line follows only while aiming, so during shootAnticipation it stays where it was
        // last drawn.
        if (m_is_aiming) {
            m_guide_line->SetPosition(0, spawnPoint->Position());
            m_guide_line->SetPosition(1, m_player_transform->Position());
        }
    }
}

Vector3 FinalBossThornSpawner::DirectionToPlayer() const {
    const Vector3 to_player = m_player_transform->Position() - spawnPoint->Position();
    const float length = to_player.Magnitude();
    // With the player at (3, -4) from the spawn point the length is 5 and the result (0.6, -0.8);
    // the zero vector leaves the thorn where it is.
    return length > NO_DIRECTION_LENGTH ? to_player * (1.0f / length) : Vector3();
}

Sequence FinalBossThornSpawner::ShootSequence() {
    while (true) {
        m_guide_line->gameObject().SetActive(true);
        m_is_aiming = true;
        co_await Seconds(aimTime);
        m_is_aiming = false;
        // Locked here: what the player does during shootAnticipation no longer changes the shot.
        m_direction_to_shoot = m_direction_to_player;
        co_await Seconds(shootAnticipation);
        Shoot();
        m_guide_line->gameObject().SetActive(false);
        // One round lasts the three times together, while a thorn is away for about 7 s (5 of
        // flight, 2 of effect): with a round of 2 s, 4 thorns keep one ready.
        co_await Seconds(shootDuration);
    }
}

void FinalBossThornSpawner::Shoot() {
    if (pool.empty()) {
        Log::Warning("FinalBossThornSpawner:: The pool is empty, the shot is skipped");
        return;
    }
    BossThorns& thorns = *pool.front();
    pool.pop_front();
    // Moved while still switched off, so it does not show up where its last flight ended.
    thorns.gameObject().SetPosition(spawnPoint->Position());
    thorns.gameObject().SetActive(true);
    thorns.Launch(m_direction_to_shoot);
}

void FinalBossThornSpawner::OnThornDestroyedListener(BossThorns& thorns) {
    GoBackToPool(thorns);
}

void FinalBossThornSpawner::GoBackToPool(BossThorns& obj) {
    pool.push_back(&obj);
    // The thorn raises its event as the last step of its effect, so switching the object off cuts
    // nothing short.
    obj.gameObject().SetActive(false);
}
