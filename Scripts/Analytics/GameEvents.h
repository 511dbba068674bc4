#pragma once

// Reports the level flow to the analytics service. Sends nothing until the service is
// initialized, so it may be called at any time; dropped events are not queued.
class GameEvents {
public:
    GameEvents() = delete;

    static void SendLevelStartedEvent(int level_number);
    static void SendLevelCompletedEvent(int level_number, float time_to_complete_level);
    static void SendPlayerDiedEvent(int level_number);

private:
    static bool IsServiceInitialized();
};
