/*
 * Makes a folder path level by level with mkdir, so a missing parent gets mode 0700 too.
 */
#include "Platform/Services/PrivateFolder.h"

#include <cerrno>
#include <sys/stat.h>

bool PrivateFolder::Create(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error.assign(errno, std::generic_category());
            return false;
        }
    }
    // EEXIST also comes back for a plain file, so the finished path must still prove a directory.
    if (!std::filesystem::is_directory(folder, error))
        error = error ? error : std::make_error_code(std::errc::not_a_directory);
    return !error;
}
