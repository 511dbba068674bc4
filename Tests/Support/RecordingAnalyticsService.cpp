/*
 * Notes the options before choosing, so calls that merely join are kept too.
 */
#include "Tests/Support/RecordingAnalyticsService.h"

AsyncOperation RecordingAnalyticsService::InitializeAsync(const InitializationOptions& options) {
    m_initialize_calls.push_back(options);
    return m_startup.NeedsStart() ? m_startup.Start() : m_startup.Join();
}
