#include "Platform/Services/ServicesModule.h"

#include <SDL.h>
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Core/Log.h"
#include "Platform/Services/AdvertisingSdk.h"
#include "Platform/Services/DeviceLanguage.h"
#include "Platform/Services/HouseAdvertisingSdk.h"
#include "Platform/Services/LocalAnalyticsService.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/SdlWebBrowser.h"
#include "Platform/Services/SqlitePreferenceStore.h"
#include "Platform/Services/SystemLanguage.h"

namespace {
// The services a world started with, and the ones they replaced, put back when it stops.
struct Replaced {
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AdvertisingSdk> advertising;
    std::unique_ptr<WebBrowser> browser;
};
Replaced g_replaced;

std::filesystem::path UserDataFolder(const ProgramIdentity& program) {
    char* path = SDL_GetPrefPath(program.name.c_str(), program.title.c_str());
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
std::filesystem::path DataFolder(const ModuleSettings& settings) {
    if (!settings.data_dir.empty())
        return settings.data_dir;
    if (settings.headless || settings.offscreen)
        return {};
    return UserDataFolder(settings.program);
}

std::unique_ptr<PreferenceStore> OpenStore(const std::filesystem::path& folder) {
    if (folder.empty())
        return std::make_unique<MemoryPreferenceStore>();
    return SqlitePreferenceStore::Open(folder);
}

AdvertisingSettings AdvertisingFor(const ModuleSettings& settings) {
    AdvertisingSettings advertising;
    advertising.fail_initialization = settings.ad_failure == "init";
    advertising.fail_load = settings.ad_failure == "load";
    advertising.fail_display = settings.ad_failure == "show";
    return advertising;
}

void StartServices(World&, const ModuleSettings& settings) {
    const std::filesystem::path folder = DataFolder(settings);
    g_replaced.store = PreferenceStore::SetCurrent(OpenStore(folder));
    g_replaced.analytics = AnalyticsService::SetCurrent(
        std::make_unique<LocalAnalyticsService>(LocalAnalyticsSettings{.data_folder = folder}));
    g_replaced.advertising =
        AdvertisingSdk::SetCurrent(std::make_unique<HouseAdvertisingSdk>(AdvertisingFor(settings)));
    // Headless runs and tests keep the browser that only logs.
    if (!settings.headless)
        g_replaced.browser = WebBrowser::SetCurrent(std::make_unique<SdlWebBrowser>());
    DeviceLanguage::SetOverride(SystemLanguageFromName(settings.language));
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
} // namespace

Module ServicesModule() {
    return {"services", StartServices, StopServices};
}
