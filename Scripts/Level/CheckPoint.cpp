/*
 * Records the player's first contact as progress in PlayerData. LevelManager reads that value when
 * its scene is created and at each respawn, to pick the checkpoint or the starting point.
 */
#include "Scripts/Level/CheckPoint.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collider2D.h"
#include "Scripts/Player/PlayerData.h"

REGISTER_COMPONENT(CheckPoint) {
    r.Field("m_level_index", &CheckPoint::m_level_index)
        .Field("m_animator", &CheckPoint::m_animator)
        .Field("m_source", &CheckPoint::m_source)
        .Field("m_sfx", &CheckPoint::m_sfx)
        .State("m_enabled", &CheckPoint::m_enabled);
}

void CheckPoint::OnTriggerEnter(Collider2D& other) {
    if (!other.gameObject().CompareTag("Player") || !m_enabled)
        return;
    // LevelManager compares this number with its own m_Level, so with a different value the ball
    // respawns at the starting point.
    PlayerData::SetCurrentCheckpointLevel(m_level_index);
    m_animator->SetTrigger("Active");
    m_source->PlayOneShot(m_sfx);
    // A reset does not reload the scene, so the checkpoint stays silent until the next load.
    m_enabled = false;
}
