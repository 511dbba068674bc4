#include "Scripts/Player/PlayerData.h"

#include <map>

#include "Platform/Core/Log.h"
#include "Platform/Services/PreferenceStore.h"

namespace {
constexpr const char* TRUE_TEXT = "True";
constexpr const char* FALSE_TEXT = "False";
constexpr int32_t DEFAULT_HIGHEST_LEVEL = 1;
constexpr int32_t DEFAULT_CHECKPOINT_LEVEL = 0;
constexpr const char* DEFAULT_LANGUAGE = "English";

// Fetched on each call instead of being kept, so reads and writes go to whichever store is
// current.
PreferenceStore& Store() {
    return PreferenceStore::Current();
}

const char* BoolText(bool value) {
    return value ? TRUE_TEXT : FALSE_TEXT;
}

// Says once per stored value that key's number is below its lowest.
void WarnBelowRange(const char* key, int32_t stored, int32_t lowest) {
    static std::map<std::string, int32_t, std::less<>> warned;
    const auto found = warned.find(key);
    if (found != warned.end() && found->second == stored)
        return;
    warned.insert_or_assign(key, stored);
    Log::Warning(std::string("PlayerData: \"") + key + "\" holds " + std::to_string(stored) + ", below " +
                 std::to_string(lowest) + "; reading " + std::to_string(lowest));
}

// A level number below any level's (a store edited by hand, or damaged) reads as the lowest.
// NOTE: numbers past the last level have their meaning already: the menu plays the last level,
// and a checkpoint of no level matches none.
int32_t ReadLevel(const char* key, int32_t lowest) {
    const int32_t stored = Store().GetInt(key, lowest);
    if (stored >= lowest)
        return stored;
    WarnBelowRange(key, stored, lowest);
    return lowest;
}
} // namespace

int32_t PlayerData::HighestLevel() {
    return ReadLevel(HIHGEST_LEVEL_KEY, DEFAULT_HIGHEST_LEVEL);
}

void PlayerData::SetHighestLevel(int32_t value) {
    Store().SetInt(HIHGEST_LEVEL_KEY, value);
}

int32_t PlayerData::CurrentCheckpointLevel() {
    return ReadLevel(CHECKPOINT_REACHED, DEFAULT_CHECKPOINT_LEVEL);
}

void PlayerData::SetCurrentCheckpointLevel(int32_t value) {
    Store().SetInt(CHECKPOINT_REACHED, value);
}

bool PlayerData::IsMusicEnabled() {
    // Comparing against FALSE_TEXT makes a missing key or an unknown text count as enabled.
    return Store().GetString(MUSIC_IS_ENABLED, TRUE_TEXT) != FALSE_TEXT;
}

void PlayerData::SetIsMusicEnabled(bool value) {
    Store().SetString(MUSIC_IS_ENABLED, BoolText(value));
    // Raised after the write, so a listener that calls IsMusicEnabled reads the new value.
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
