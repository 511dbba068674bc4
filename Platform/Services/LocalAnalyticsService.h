#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Services/AnalyticsFile.h"
#include "Platform/Services/AnalyticsRecord.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/AnalyticsStartup.h"
#include "Platform/Services/CallbackGuard.h"

// How the local analytics service behaves (set by the app's options and by tests).
struct LocalAnalyticsSettings {
    // Folder of the analytics file; empty keeps no file (events are discarded when flushed).
    std::filesystem::path data_folder;
    // Unscaled seconds the start-up takes.
    double initialization_delay = 0.5;
    // Makes every start-up fail.
    bool fail_initialization = false;
};

// Our analytics service: keeps recorded events, batched, in "analytics.jsonl" in the data
// folder. A batch is written when it is full, at most FLUSH_INTERVAL unscaled seconds after its
// first event, on Flush() and when the service is destroyed.
class LocalAnalyticsService final : public AnalyticsService {
public:
    // The file's name in the data folder; the batch's limits (unscaled seconds, events).
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr double FLUSH_INTERVAL = 5.0;
    static constexpr size_t BATCH_SIZE = 32;
    // Parameters of an event the batch keeps without allocating (the game's events have two).
    static constexpr size_t PARAMETERS_KEPT = 4;

    explicit LocalAnalyticsService(LocalAnalyticsSettings settings);
    // Writes the batch out.
    ~LocalAnalyticsService() override;

    ServicesState State() const override { return m_startup.State(); }
    AsyncOperation InitializeAsync(const InitializationOptions& options) override;
    void StartDataCollection() override;
    void RecordEvent(const CustomEvent& event) override;

    bool IsCollecting() const { return m_collecting; }
    // Writes the events recorded since the last write.
    void Flush();
    // The random identifier of this run, written with every event.
    const std::string& SessionId() const { return m_session_id; }
    const std::filesystem::path& FilePath() const { return m_file.Path(); }

private:
    void FinishInitialization();
    void ScheduleFlush();

    LocalAnalyticsSettings m_settings;
    AnalyticsFile m_file;
    AnalyticsStartup m_startup;
    std::string m_environment;
    std::string m_session_id;
    bool m_collecting = false;
    bool m_flush_scheduled = false;
    std::vector<AnalyticsRecord> m_batch; // BATCH_SIZE records, the first m_batched recorded
    size_t m_batched = 0;
    CallbackGuard m_guard;
};
