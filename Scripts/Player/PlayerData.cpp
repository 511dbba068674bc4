#include "Scripts/Player/PlayerData.h"

#include "Platform/Services/PreferenceStore.h"

namespace {
constexpr const char* TRUE_TEXT = "True";
constexpr const char* FALSE_TEXT = "False";
constexpr int32_t DEFAULT_HIGHEST_LEVEL = 1;
constexpr int32_t DEFAULT_CHECKPOINT_LEVEL = 0;
constexpr const char* DEFAULT_LANGUAGE = "English";

PreferenceStore& Store() {
    return PreferenceStore::Current();
}

const char* BoolText(bool value) {
    return value ? TRUE_TEXT : FALSE_TEXT;
}
} // namespace

int32_t PlayerData::HighestLevel() {
    return Store().GetInt(HIHGEST_LEVEL_KEY, DEFAULT_HIGHEST_LEVEL);
}

void PlayerData::SetHighestLevel(int32_t value) {
    Store().SetInt(HIHGEST_LEVEL_KEY, value);
}

int32_t PlayerData::CurrentCheckpointLevel() {
    return Store().GetInt(CHECKPOINT_REACHED, DEFAULT_CHECKPOINT_LEVEL);
}

void PlayerData::SetCurrentCheckpointLevel(int32_t value) {
    Store().SetInt(CHECKPOINT_REACHED, value);
}

bool PlayerData::IsMusicEnabled() {
    return Store().GetString(MUSIC_IS_ENABLED, TRUE_TEXT) != FALSE_TEXT;
}

void PlayerData::SetIsMusicEnabled(bool value) {
    Store().SetString(MUSIC_IS_ENABLED, BoolText(value));
    MusicIsEnabledChangedEvend.Raise();
}

// NOTE: the text is not compared, so a stored "False" reads as selected too.
bool PlayerData::IsLanguageSelected() {
    return Store().HasKey(IS_LANGUAGE_SELECTED_KEY);
}

void PlayerData::SetIsLanguageSelected(bool value) {
    Store().SetString(IS_LANGUAGE_SELECTED_KEY, BoolText(value));
}

std::string PlayerData::CurrentLanguage() {
    return Store().GetString(CURRENT_LANGUAGE_KEY, DEFAULT_LANGUAGE);
}

void PlayerData::SetCurrentLanguage(const std::string& value) {
    Store().SetString(CURRENT_LANGUAGE_KEY, value);
}

bool PlayerData::IsIntroSeen() {
    return Store().GetString(IS_INTRO_SEEN_KEY, FALSE_TEXT) == TRUE_TEXT;
}

void PlayerData::SetIsIntroSeen(bool value) {
    Store().SetString(IS_INTRO_SEEN_KEY, BoolText(value));
}
