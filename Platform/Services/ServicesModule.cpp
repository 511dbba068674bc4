#include <SDL.h>
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/App/CommandLine.h"
#include "Platform/App/DumpFlags.h"
#include "Platform/App/Module.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/AdvertisingSdk.h"
#include "Platform/Services/DeviceLanguage.h"
#include "Platform/Services/HouseAdvertisingSdk.h"
#include "Platform/Services/LocalAnalyticsService.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/SdlWebBrowser.h"
#include "Platform/Services/SqlitePreferenceStore.h"

namespace {
// First: scenes read saved data from their first hooks.
constexpr int MODULE_PRIORITY = -100;

// The services a world started with, and the ones they replaced, put back when it stops.
struct Replaced {
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AdvertisingSdk> advertising;
    std::unique_ptr<WebBrowser> browser;
};
Replaced g_replaced;

std::filesystem::path UserDataFolder() {
    char* path = SDL_GetPrefPath("unipede", "Unipede");
    if (!path) {
        Log::Error(std::string("Services: no data folder (") + SDL_GetError() +
                   "); saved data is kept for this session only");
        return {};
    }
    std::filesystem::path folder = path;
    SDL_free(path);
    return folder;
}

// The folder of the preference store and the analytics file; empty keeps both in memory, so
// headless runs and tests never touch the user's folder unless given one.
std::filesystem::path DataFolder(const RunOptions& options) {
    if (!options.data_dir.empty())
        return options.data_dir;
    if (options.headless || !options.screenshot.empty())
        return {};
    return UserDataFolder();
}

std::unique_ptr<PreferenceStore> OpenStore(const std::filesystem::path& folder) {
    if (folder.empty())
        return std::make_unique<MemoryPreferenceStore>();
    return SqlitePreferenceStore::Open(folder);
}

AdvertisingSettings AdvertisingFor(const RunOptions& options) {
    AdvertisingSettings settings;
    settings.fail_initialization = options.ad_failure == "init";
    settings.fail_load = options.ad_failure == "load";
    settings.fail_display = options.ad_failure == "show";
    return settings;
}

bool IsAnalyticsInitialized() {
    return AnalyticsService::Current().State() == ServicesState::Initialized;
}

void StartServices(World&, const RunOptions& options) {
    const std::filesystem::path folder = DataFolder(options);
    g_replaced.store = PreferenceStore::SetCurrent(OpenStore(folder));
    g_replaced.analytics = AnalyticsService::SetCurrent(
        std::make_unique<LocalAnalyticsService>(LocalAnalyticsSettings{.data_folder = folder}));
    g_replaced.advertising =
        AdvertisingSdk::SetCurrent(std::make_unique<HouseAdvertisingSdk>(AdvertisingFor(options)));
    // Headless runs and tests keep the browser that only logs.
    if (!options.headless)
        g_replaced.browser = WebBrowser::SetCurrent(std::make_unique<SdlWebBrowser>());
    DeviceLanguage::SetOverride(options.lang);
}

void StopServices(World&) {
    DeviceLanguage::SetOverride(std::nullopt);
    if (g_replaced.browser)
        WebBrowser::SetCurrent(std::move(g_replaced.browser));
    AdvertisingSdk::SetCurrent(std::move(g_replaced.advertising));
    // Our analytics service writes its last batch as it goes.
    AnalyticsService::SetCurrent(std::move(g_replaced.analytics));
    PreferenceStore::SetCurrent(std::move(g_replaced.store));
}

[[maybe_unused]] const bool s_module =
    Modules::Add({"services", MODULE_PRIORITY, StartServices, StopServices});
[[maybe_unused]] const bool s_analytics_flag =
    (DumpFlags::Add("analyticsInitialized", &IsAnalyticsInitialized), true);
} // namespace
