/*
 * Appends text to a file through POSIX calls, creating its folder and the file when needed. A last
 * line lacking its newline is ended first, so new lines don't run into it.
 */
#include "Platform/Services/AnalyticsFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Core/Log.h"

namespace {
bool EndsUnfinished(int fd) {
    struct stat status {};
    char last = '\n';
    if (::fstat(fd, &status) != 0 || status.st_size == 0)
        return false;
    return ::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n';
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // write may take only part of the data; the loop goes on with the rest.
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}
} // namespace

bool AnalyticsFile::Append(std::string_view lines) const {
    std::error_code missing_folder;
    std::filesystem::create_directories(m_path.parent_path(), missing_folder);
    // Read access is for the pread in EndsUnfinished; O_APPEND puts each write at the end.
    const int fd = ::open(m_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    if (written) {
        std::string data = EndsUnfinished(fd) ? "\n" : "";
        data.append(lines);
        written = WriteAll(fd, data);
        // close comes first in the test so the descriptor is released even after a failed write.
        written = ::close(fd) == 0 && written;
    }
    if (!written)
        Log::Error("Analytics: could not write " + m_path.string() + ": " + std::strerror(errno));
    return written;
}
