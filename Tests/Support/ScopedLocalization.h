#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Data/Resources.h"
#include "Platform/Services/DeviceLanguage.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Tests/Support/TempFolder.h"

// The localization as at launch, for the life of this object: the device reports device, and the
// "Localization" table is table (when given) or the game's own. Make it after a Harness, whose
// start-up sets the device language and the content folder too.
class ScopedLocalization {
public:
    explicit ScopedLocalization(SystemLanguage device, const std::string& table = "") {
        LocalizationManager::Reset();
        DeviceLanguage::SetOverride(device);
        if (table.empty())
            return;
        std::filesystem::create_directories(m_folder / "text");
        std::ofstream(m_folder / "text/Localization.csv", std::ios::binary) << table;
        Resources::SetContentFolder(m_folder.Path());
    }
    ~ScopedLocalization() {
        LocalizationManager::Reset();
        DeviceLanguage::SetOverride(std::nullopt);
        Resources::SetContentFolder(UNIPEDE_SOURCE_DIR "/Content");
    }
    ScopedLocalization(const ScopedLocalization&) = delete;
    ScopedLocalization& operator=(const ScopedLocalization&) = delete;

private:
    TempFolder m_folder;
};
