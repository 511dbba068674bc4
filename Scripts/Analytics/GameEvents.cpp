#include "Scripts/Analytics/GameEvents.h"

#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/CustomEvent.h"

namespace {
constexpr const char* LEVEL_NUMBER = "levelNumber";

void Record(const CustomEvent& event) {
    AnalyticsService::Current().RecordEvent(event);
}

// Each kind of event is one object made at start-up with room for its parameters, and kept:
// sending one, the first time or again, allocates nothing.
CustomEvent Kind(std::string name, size_t parameters) {
    CustomEvent event(std::move(name));
    event.Reserve(parameters);
    return event;
}
CustomEvent g_level_started = Kind("levelStarted", 1);
CustomEvent g_level_completed = Kind("levelCompleted", 2);
CustomEvent g_player_died = Kind("playerDied", 1);
} // namespace

void GameEvents::SendLevelStartedEvent(int level_number) {
    if (!IsServiceInitialized())
        return;
    Record(g_level_started.Add(LEVEL_NUMBER, level_number));
}

void GameEvents::SendLevelCompletedEvent(int level_number, float time_to_complete_level) {
    if (!IsServiceInitialized())
        return;
    Record(g_level_completed.Add(LEVEL_NUMBER, level_number).Add("timeToComplete", time_to_complete_level));
}

void GameEvents::SendPlayerDiedEvent(int level_number) {
    if (!IsServiceInitialized())
        return;
    Record(g_player_died.Add(LEVEL_NUMBER, level_number));
}

bool GameEvents::IsServiceInitialized() {
    return AnalyticsService::Current().State() == ServicesState::Initialized;
}
