/*
 * Holds the process-wide service in a slot made on first use; a null passed to SetCurrent becomes
 * a fresh default, so Current has an object to return.
 */
#include "Platform/Services/AnalyticsService.h"

#include "Platform/Services/LocalAnalyticsService.h"

namespace {
std::unique_ptr<AnalyticsService> MakeDefault() {
    return std::make_unique<LocalAnalyticsService>(LocalAnalyticsSettings());
}

std::unique_ptr<AnalyticsService>& CurrentSlot() {
    static std::unique_ptr<AnalyticsService> current = MakeDefault();
    return current;
}
} // namespace

AnalyticsService& AnalyticsService::Current() {
    return *CurrentSlot();
}

std::unique_ptr<AnalyticsService> AnalyticsService::SetCurrent(std::unique_ptr<AnalyticsService> service) {
    if (!service)
        service = MakeDefault();
    // service now holds the replaced instance.
    std::swap(service, CurrentSlot());
    return service;
}
