#pragma once
#include <filesystem>
#include <system_error>

// The folders of the player's saved data, which only the player may enter.
class PrivateFolder {
public:
    // Creates folder and its missing parents, each owner-only (0700); folders that exist keep
    // their modes. False, with error set, when it cannot be created.
    static bool Create(const std::filesystem::path& folder, std::error_code& error);
};
