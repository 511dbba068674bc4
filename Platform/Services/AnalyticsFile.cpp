/*
 * Appends each batch through a file opened and closed for it. Append latches the first failure,
 * after which Write is not called again.
 */
#include "Platform/Services/AnalyticsFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Core/Log.h"
#include "Platform/Services/PrivateFolder.h"

namespace {
// An empty file, or one whose size cannot be read, counts as finished and gets no extra newline.
bool EndsUnfinished(int fd) {
    struct stat status {};
    char last = '\n';
    if (::fstat(fd, &status) != 0 || status.st_size == 0)
        return false;
    return ::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n';
}

// A write may take only part of the data or be interrupted by a signal, so this loops until
// nothing is left.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}
} // namespace

bool AnalyticsFile::Append(std::string_view lines) {
    if (m_failed)
        return false;
    m_failed = !Write(lines);
    if (m_failed)
        Log::Error("Analytics: could not write " + m_path.string() + ": " + std::strerror(errno) +
                   "; the events of this session will not be kept");
    return !m_failed;
}

bool AnalyticsFile::Write(std::string_view lines) const {
    std::error_code missing_folder;
    PrivateFolder::Create(m_path.parent_path(), missing_folder);
    // Reading is needed as well as appending, since EndsUnfinished looks at the last byte.
    const int fd = ::open(m_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    std::string data = EndsUnfinished(fd) ? "\n" : "";
    data.append(lines);
    const bool written = WriteAll(fd, data);
    // Saved because close may overwrite errno, which Append puts in its log message.
    const int write_error = errno;
    const bool closed = ::close(fd) == 0;
    if (!written)
        errno = write_error;
    return written && closed;
}
