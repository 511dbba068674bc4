/*
 * Brings up the analytics service and then switches data collection on. Creation starts a routine
 * that awaits initialization and only then runs the consent step.
 */
#include "Scripts/Analytics/InitializeAnallytics.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/InitializationOptions.h"

REGISTER_COMPONENT(InitializeAnallytics) {}

void InitializeAnallytics::OnCreate() {
    StartServices();
}

AsyncRoutine InitializeAnallytics::StartServices() {
    // Creating the component again once the service is up neither initializes it nor starts
    // collection a second time.
    if (AnalyticsService::Current().State() == ServicesState::Initialized)
        co_return;
    InitializationOptions options;
    options.SetEnvironmentName("production");
    // A failure ends the routine here, with the error in the log.
    co_await AnalyticsService::Current().InitializeAsync(options);
    AskForConsent();
}

void InitializeAnallytics::AskForConsent() {
    ConsentGiven();
}

void InitializeAnallytics::ConsentGiven() {
    AnalyticsService::Current().StartDataCollection();
}
