#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/SqlitePreferenceStore.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace {
// 1,000 kills in all, over stores of their own that the tests can kill side by side.
constexpr int STORES = 4;
constexpr int KILLS = 250;

// Texts of changing length, so that writes touch overflow pages and the log checkpoints.
std::string TextFor(int32_t n) {
    return std::to_string(n) + ":" + std::string(500 + (n * 977) % 9000, 'x');
}

int32_t NumberOf(const std::string& text) {
    return text.empty() ? 0 : std::stoi(text.substr(0, text.find(':')));
}

// The child: writes the text, then the counter, then reports the counter, until killed.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, int report) {
    auto store = SqlitePreferenceStore::Open(folder);
    if (dynamic_cast<MemoryPreferenceStore*>(store.get()))
        ::_exit(3);
    for (int32_t n = store->GetInt("counter") + 1;; ++n) {
        store->SetString("text", TextFor(n));
        store->SetInt("counter", n);
        if (::write(report, &n, sizeof n) != sizeof n)
            ::_exit(4);
    }
}

// Reads reports until the child's end of the pipe closes; returns the last one, or fallback.
int32_t LastReport(int pipe, int32_t fallback) {
    int32_t last = fallback;
    int32_t n = 0;
    while (::read(pipe, &n, sizeof n) == sizeof n)
        last = n;
    return last;
}

class SqlitePreferenceStoreKillTest : public testing::TestWithParam<int> {};

TEST_P(SqlitePreferenceStoreKillTest,
       AWriterKilledAtAnyMomentLeavesAValidStoreWithItsLastCommittedValueOrANewer) {
    TempFolder folder;
    std::mt19937 random(20240501 + GetParam());
    int32_t known = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteUntilKilled(folder.Path(), fds[1]);
        }
        ::close(fds[1]);
        // Every other kill waits for the first commit; the rest may also land while the child
        // creates, opens or recovers the store.
        if (kill % 2 == 1) {
            int32_t first = 0;
            ASSERT_EQ(::read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first))
                << "kill " << kill;
            known = first;
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        const int32_t committed = LastReport(fds[0], known);
        ::close(fds[0]);

        LogCapture log;
        auto store = SqlitePreferenceStore::Open(folder.Path());
        ASSERT_EQ(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr) << log.Dump();
        const int32_t counter = store->GetInt("counter");
        const int32_t text = NumberOf(store->GetString("text"));
        EXPECT_TRUE(counter == committed || counter == committed + 1)
            << "kill " << kill << ": read " << counter << ", last committed " << committed;
        EXPECT_TRUE(text == counter || text == counter + 1) << "kill " << kill << ": text " << text;
        EXPECT_EQ(store->GetString("text"), text == 0 ? "" : TextFor(text));
        EXPECT_TRUE(log.Lines().empty()) << log.Dump();
        known = counter;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, SqlitePreferenceStoreKillTest, testing::Range(0, STORES));
} // namespace
