#include "Scripts/IntroSceneLV13.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Scripts/MusicManager.h"
#include "Scripts/Player/PlayerData.h"

REGISTER_COMPONENT(IntroSceneLV13) {
    r.Base<CinematicIntro>();
}

void IntroSceneLV13::OnCreate() {
    if (PlayerData::CurrentCheckpointLevel() == LEVEL) {
        m_music_manager->StartMusic();
        m_real_player->SetActive(true);
        return;
    }
    // NOTE: m_audiosource_music is not used here; the music plays on the effects source.
    PlayIntro(*m_audiosource_sfx);
}

void IntroSceneLV13::onIntroSceneEnded() {
    EndIntro();
}
