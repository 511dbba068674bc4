/*
 * Switches scenery by position in the level, again on every entry, since no state is kept between
 * entries.
 */
#include "Scripts/Level/LevelSection.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collider2D.h"

REGISTER_COMPONENT(LevelSection) {
    r.Field("m_turn_off", &LevelSection::m_turn_off).Field("m_turn_on", &LevelSection::m_turn_on);
}

void LevelSection::OnTriggerEnter(Collider2D& other) {
    if (!other.gameObject().CompareTag("Player"))
        return;
    for (const Ref<GameObject>& scenery : m_turn_off)
        scenery->SetActive(false);
    // Runs second, so an object in both lists ends up active.
    for (const Ref<GameObject>& scenery : m_turn_on)
        scenery->SetActive(true);
}
