/*
 * Renames a damaged database and its logs to a timestamped name as one step that is undone if part
 * of it fails. HoldLogs runs first and hard-links the logs, MoveAside later prefers those links
 * over the logs themselves, and ReleaseLogs removes whatever links remain.
 */
#include "Platform/Services/DamagedFile.h"

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Appends to the whole file name instead of replacing its extension: "save.db" with "-wal" gives
// "save.db-wal".
fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.native() + suffix);
}

fs::path Held(const fs::path& path, const std::string& log) {
    return WithSuffix(path, log + ".held");
}

// Tries the stamped name, then the same with "-2" up to "-99", for files set aside within one
// second. A name whose existence cannot be checked is passed over.
std::optional<fs::path> UnusedDamagedName(const fs::path& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const fs::path base = WithSuffix(path, std::string(".damaged-") + stamp);
    for (int copy = 1; copy < 100; ++copy) {
        const fs::path candidate = copy == 1 ? base : WithSuffix(base, "-" + std::to_string(copy));
        std::error_code error;
        if (!fs::exists(candidate, error) && !error)
            return candidate;
    }
    return std::nullopt;
}

// The held link of a log, or the log itself, or nothing.
std::optional<fs::path> LogSource(const fs::path& path, const std::string& log) {
    std::error_code error;
    // The held link comes first because it remains when SQLite has deleted the log's own name.
    for (const fs::path& source : {Held(path, log), WithSuffix(path, log)}) {
        if (fs::exists(source, error))
            return source;
    }
    return std::nullopt;
}

// Renames path to target with its logs; on failure puts back what it moved.
bool MoveWithLogs(const fs::path& path, const fs::path& target) {
    std::vector<std::pair<fs::path, fs::path>> moved;
    std::error_code error;
    for (const std::string log : DamagedFile::LOGS) {
        const std::optional<fs::path> source = LogSource(path, log);
        if (!source)
            continue;
        // The target takes the plain log suffix even when the source is a held link, so the moved
        // database finds its log under the expected name.
        fs::rename(*source, WithSuffix(target, log), error);
        if (error)
            break;
        moved.emplace_back(*source, WithSuffix(target, log));
    }
    // The database moves last, and only if every log did; a failed log leaves it where it was.
    if (!error)
        fs::rename(path, target, error);
    if (!error)
        return true;
    for (const auto& [source, destination] : moved)
        fs::rename(destination, source, error);
    return false;
}
} // namespace

void DamagedFile::HoldLogs(const fs::path& path) {
    std::error_code error;
    for (const std::string log : DamagedFile::LOGS) {
        // A link left from an earlier run must go first, as create_hard_link fails when its name
        // is taken. Errors are ignored: a log that cannot be linked is simply not held.
        fs::remove(Held(path, log), error);
        if (fs::exists(WithSuffix(path, log), error))
            fs::create_hard_link(WithSuffix(path, log), Held(path, log), error);
    }
}

void DamagedFile::ReleaseLogs(const fs::path& path) {
    std::error_code error;
    for (const std::string log : DamagedFile::LOGS)
        fs::remove(Held(path, log), error);
}

std::optional<fs::path> DamagedFile::MoveAside(const fs::path& path) {
    const std::optional<fs::path> target = UnusedDamagedName(path);
    const bool moved = target && MoveWithLogs(path, *target);
    ReleaseLogs(path);
    if (!moved)
        return std::nullopt;
    // Left beside path: second links to the moved logs, or an index rebuilt from a log; none may
    // meet the fresh store.
    std::error_code error;
    // Reached only after a successful move, when the contents already live under the new name. The
    // "-shm" index is absent from LOGS because it holds no data of its own.
    for (const std::string leftover : {"-wal", "-journal", "-shm"})
        fs::remove(WithSuffix(path, leftover), error);
    return target;
}
