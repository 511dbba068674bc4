/*
 * Collects events in a fixed array of records and appends them to a file as JSON lines. Start-up
 * finishes in a posted callback, and RecordEvent drops events until StartDataCollection has
 * succeeded after that. A full batch is written at once and a partial one by a posted timer, both
 * through Flush.
 */
#include "Platform/Services/LocalAnalyticsService.h"

#include <cstdio>
#include <random>

#include "Platform/Core/Log.h"
#include "Platform/Core/MainThread.h"

namespace {
std::string NewSessionId() {
    std::random_device device;
    std::mt19937_64 generator((static_cast<uint64_t>(device()) << 32) ^ device());
    // Two 64-bit outputs at 16 hexadecimal digits each make 32 characters, plus the terminating
    // null.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(generator()),
                  static_cast<unsigned long long>(generator()));
    return text;
}

std::filesystem::path FileIn(const std::filesystem::path& folder) {
    // An empty folder stays an empty path, which Flush takes to mean no file; joining the name
    // would give a file in the working directory.
    return folder.empty() ? folder : folder / LocalAnalyticsService::FILE_NAME;
}
} // namespace

LocalAnalyticsService::LocalAnalyticsService(LocalAnalyticsSettings settings)
    : m_settings(std::move(settings)), m_file(FileIn(m_settings.data_folder)), m_session_id(NewSessionId()) {
    m_batch.resize(BATCH_SIZE, {CustomEvent(""), {}});
    for (AnalyticsRecord& record : m_batch)
        record.event.Reserve(PARAMETERS_KEPT);
}

LocalAnalyticsService::~LocalAnalyticsService() {
    Flush();
}

AsyncOperation LocalAnalyticsService::InitializeAsync(const InitializationOptions& options) {
    if (!m_startup.NeedsStart())
        return m_startup.Join();
    m_environment = options.EnvironmentName();
    AsyncOperation operation = m_startup.Start();
    MainThread::Post(m_guard.Guard([this] { FinishInitialization(); }), m_settings.initialization_delay);
    return operation;
}

void LocalAnalyticsService::FinishInitialization() {
    if (m_settings.fail_initialization) {
        m_startup.Fail("Analytics: the services could not be initialized (injected failure)");
        return;
    }
    m_startup.Succeed();
}

void LocalAnalyticsService::StartDataCollection() {
    if (State() != ServicesState::Initialized) {
        Log::Warning("Analytics: data collection cannot start before the services are initialized");
        return;
    }
    m_collecting = true;
}

void LocalAnalyticsService::RecordEvent(const CustomEvent& event) {
    if (State() != ServicesState::Initialized || !m_collecting)
        return;
    // The batch's records are kept and overwritten, so a recorded event reuses their storage.
    AnalyticsRecord& record = m_batch[m_batched++];
    record.event = event;
    record.time = std::chrono::system_clock::now();
    // The 32nd event brings m_batched to 32 and flushes at once, so the next event goes to index 0
    // and never past the end.
    if (m_batched >= BATCH_SIZE)
        Flush();
    else
        ScheduleFlush();
}

void LocalAnalyticsService::ScheduleFlush() {
    if (m_flush_scheduled)
        return;
    m_flush_scheduled = true;
    MainThread::Post(m_guard.Guard([this] {
        // Cleared so that a later event can post a new timer. A full batch written earlier leaves
        // this timer pending, so it may write the following batch sooner than the interval.
        m_flush_scheduled = false;
        Flush();
    }),
                     FLUSH_INTERVAL);
}

void LocalAnalyticsService::Flush() {
    const size_t batched = m_batched;
    // Reset before the early return, so that dropped events free their records too.
    m_batched = 0;
    // Without a file the events are dropped unwritten.
    if (batched == 0 || m_file.Path().empty())
        return;
    std::string lines;
    for (size_t i = 0; i < batched; ++i)
        lines += m_batch[i].ToJsonLine(m_environment, m_session_id);
    m_file.Append(lines);
}
