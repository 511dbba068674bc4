#pragma once

// How the house advertising SDK behaves: its delays and the failures to inject (set by the app's
// options and by tests).
struct AdvertisingSettings {
    // Unscaled seconds from Initialize to its report.
    double initialization_delay = 0.5;
    // Unscaled seconds from Load to its report.
    double load_delay = 1.0;
    // Failures to inject: the step reports its failure listener instead of succeeding.
    bool fail_initialization = false;
    bool fail_load = false;
    bool fail_display = false;
};
