#pragma once
#include "Platform/Core/Async.h"
#include "Platform/Core/Component.h"

// Starts the analytics services in the "production" environment when it is created, then
// starts data collection. Its start-up routine outlives the component: a scene left before the
// services answer still gets its data collection started.
class InitializeAnallytics : public Component {
    DECLARE_COMPONENT(InitializeAnallytics);

public:
    void OnCreate() override;

    // Grants consent at once; the player is not asked.
    static void AskForConsent();
    static void ConsentGiven();

private:
    static AsyncRoutine StartServices();
};
