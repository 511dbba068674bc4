#pragma once
#include <cstdint>
#include <string>

#include "Platform/Core/Event.h"

// The saved settings as typed properties over the preference store. Keeps nothing itself: every
// read goes to the store and every write straight to it. The only owner of single store keys.
class PlayerData {
public:
    PlayerData() = delete;

    static constexpr const char* HIHGEST_LEVEL_KEY = "PlayerData::highesLevel";
    static constexpr const char* CHECKPOINT_REACHED = "PlayerData::checkpointReached";
    static constexpr const char* MUSIC_IS_ENABLED = "PlayerData::MusicIsEnabled";
    static constexpr const char* IS_LANGUAGE_SELECTED_KEY = "PlayerData::isLanguageSelected";
    static constexpr const char* CURRENT_LANGUAGE_KEY = "PlayerData::currentLanguage";
    static constexpr const char* IS_INTRO_SEEN_KEY = "PlayerData::isIntroSeen";

    // The highest unlocked level; 1 on a fresh store, and for a stored number below 1 (with a
    // warning).
    static int32_t HighestLevel();
    static void SetHighestLevel(int32_t value);
    // The level whose checkpoint the player last touched; 0 when none, and for a stored number
    // below 0 (with a warning).
    static int32_t CurrentCheckpointLevel();
    static void SetCurrentCheckpointLevel(int32_t value);
    // Off only when the store holds exactly "False".
    static bool IsMusicEnabled();
    // Stores "True" or "False", then raises MusicIsEnabledChangedEvend, changed or not.
    static void SetIsMusicEnabled(bool value);
    // True as soon as the key holds any text.
    static bool IsLanguageSelected();
    static void SetIsLanguageSelected(bool value);
    // The name of the language last chosen; "English" on a fresh store.
    static std::string CurrentLanguage();
    static void SetCurrentLanguage(const std::string& value);
    // Whether the opening story has been watched to its end; true only for a stored "True".
    static bool IsIntroSeen();
    static void SetIsIntroSeen(bool value);

    // Raised after every write of the music setting.
    inline static Event<> MusicIsEnabledChangedEvend;
};
