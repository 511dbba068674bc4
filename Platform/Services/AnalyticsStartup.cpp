/*
 * Tracks one start-up and the callers waiting on it. Start and Join hand out operations, and
 * Succeed, Fail or the destructor ends those still queued.
 */
#include "Platform/Services/AnalyticsStartup.h"

AnalyticsStartup::~AnalyticsStartup() {
    for (AsyncOperation& operation : TakeWaiting())
        operation.Abandon();
}

AsyncOperation AnalyticsStartup::Start() {
    m_state = ServicesState::Initializing;
    return Join();
}

AsyncOperation AnalyticsStartup::Join() {
    AsyncOperation operation;
    if (m_state == ServicesState::Initialized)
        operation.Complete();
    else
        m_waiting.push_back(operation);
    return operation;
}

void AnalyticsStartup::Succeed() {
    if (m_state != ServicesState::Initializing)
        return;
    // The state first: the awaiting routines resume inside Complete() and read it.
    m_state = ServicesState::Initialized;
    for (AsyncOperation& operation : TakeWaiting())
        operation.Complete();
}

void AnalyticsStartup::Fail(const std::string& error) {
    if (m_state != ServicesState::Initializing)
        return;
    // Reset before the operations fail, so a routine resumed by Fail can call Start at once. Its
    // new operation lands in the emptied m_waiting, not in the list being walked here.
    m_state = ServicesState::Uninitialized;
    for (AsyncOperation& operation : TakeWaiting())
        operation.Fail(error);
}

std::vector<AsyncOperation> AnalyticsStartup::TakeWaiting() {
    std::vector<AsyncOperation> waiting;
    waiting.swap(m_waiting);
    return waiting;
}
