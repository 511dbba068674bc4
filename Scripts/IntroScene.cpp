/*
 * Picks the opening or immediate play from the saved progress, and shows the tutorial on either
 * path.
 */
#include "Scripts/IntroScene.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Scripts/MusicManager.h"
#include "Scripts/Player/PlayerData.h"

REGISTER_COMPONENT(IntroScene) {
    r.Base<CinematicIntro>().Field("m_tutorial", &IntroScene::m_tutorial);
}

void IntroScene::OnCreate() {
    // Exactly 1 plays the opening; 0 and 2 both skip it.
    if (PlayerData::HighestLevel() != 1) {
        m_intro_camera->SetActive(false);
        m_fake_player->SetActive(false);
        m_tutorial->SetActive(true);
        // The music starts at once, without its start delay.
        m_music_manager->CancelDelay();
        return;
    }
    PlayIntro(*m_audiosource_music);
    // Hidden until onIntroSceneEnded switches it on.
    m_tutorial->SetActive(false);
}

void IntroScene::onIntroSceneEnded() {
    EndIntro();
    m_tutorial->SetActive(true);
}
