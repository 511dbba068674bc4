#include "Scripts/Analytics/GameEvents.h"

#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/CustomEvent.h"

namespace {
constexpr const char* LEVEL_NUMBER = "levelNumber";

void Record(const CustomEvent& event) {
    AnalyticsService::Current().RecordEvent(event);
}
} // namespace

// Each kind of event is one object, kept: setting its parameters again reuses their storage.
void GameEvents::SendLevelStartedEvent(int level_number) {
    if (!IsServiceInitialized())
        return;
    static CustomEvent event("levelStarted");
    event.Add(LEVEL_NUMBER, level_number);
    Record(event);
}

void GameEvents::SendLevelCompletedEvent(int level_number, float time_to_complete_level) {
    if (!IsServiceInitialized())
        return;
    static CustomEvent event("levelCompleted");
    event.Add(LEVEL_NUMBER, level_number).Add("timeToComplete", time_to_complete_level);
    Record(event);
}

void GameEvents::SendPlayerDiedEvent(int level_number) {
    if (!IsServiceInitialized())
        return;
    static CustomEvent event("playerDied");
    event.Add(LEVEL_NUMBER, level_number);
    Record(event);
}

bool GameEvents::IsServiceInitialized() {
    return AnalyticsService::Current().State() == ServicesState::Initialized;
}
