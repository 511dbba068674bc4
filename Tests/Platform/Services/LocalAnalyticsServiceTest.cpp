/*
 * Checks the service that appends analytics events as JSON lines to a local file, from its delayed
 * start-up to the bytes on disk. Events count only once the service is initialized and collecting;
 * they gather in memory and are written by a flush, a full batch, the passing of the interval or
 * the service's end. Most tests drive this with simulated frames in a temporary folder and then
 * read the file back. The clock, the main-thread queue and the current service are global, so
 * tests reset or restore them.
 */
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "Platform/Core/MainThread.h"
#include "Platform/Core/Time.h"
#include "Platform/Services/LocalAnalyticsService.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/MainThreadFrames.h"
#include "Tests/Support/Pattern.h"
#include "Tests/Support/TempFolder.h"

namespace {
// A missing file gives an empty list, and a last line without a line break is still returned.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The level stays an integer and the time a float, a difference the JSON checks rely on.
CustomEvent LevelCompleted(int32_t level, float seconds) {
    return CustomEvent("levelCompleted").Add("levelNumber", level).Add("timeToComplete", seconds);
}

class LocalAnalyticsServiceTest : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        MainThread::Clear();
    }
    void TearDown() override { MainThread::Clear(); }

    // A service initialized in environment and collecting.
    std::unique_ptr<LocalAnalyticsService> Started(const std::string& environment = "production") {
        // The order matters: collection is refused with a warning until the initialization has
        // completed, so the frames must run before it is started.
        auto service = std::make_unique<LocalAnalyticsService>(LocalAnalyticsSettings{m_folder.Path()});
        service->InitializeAsync(InitializationOptions().SetEnvironmentName(environment));
        RunFrames(1.0);
        service->StartDataCollection();
        return service;
    }
    std::filesystem::path FilePath() const { return m_folder / LocalAnalyticsService::FILE_NAME; }

    TempFolder m_folder;
    LogCapture m_log;
};

TEST_F(LocalAnalyticsServiceTest, TheStartUpCompletesOnTheMainThreadAfterItsDelayWhileFramesGoOn) {
    LocalAnalyticsService service(LocalAnalyticsSettings{m_folder.Path(), 0.5});
    const AsyncOperation initialization = service.InitializeAsync(InitializationOptions());
    // The frames stop at 0.45 seconds, just short of the 0.5 delay, and the next 0.1 carries them
    // past it. More than 20 frames in that time show that the wait does not block the main thread.
    RunFrames(0.45);
    EXPECT_GT(Time::FrameCount(), 20);
    EXPECT_FALSE(initialization.IsDone());
    EXPECT_EQ(service.State(), ServicesState::Initializing);
    RunFrames(0.1);
    EXPECT_TRUE(initialization.IsDone());
    EXPECT_EQ(service.State(), ServicesState::Initialized);
    // Being initialized is not enough to collect; that takes a call of its own.
    EXPECT_FALSE(service.IsCollecting());
}

TEST_F(LocalAnalyticsServiceTest, EventsBeforeTheStartUpOrBeforeCollectionAreDroppedAndLaterOnesKept) {
    LocalAnalyticsService service(LocalAnalyticsSettings{m_folder.Path()});
    // Three events are dropped in turn: before the start-up, while it runs, and after it but
    // before collection. The file must therefore hold only the fourth.
    service.RecordEvent(CustomEvent("levelStarted").Add("levelNumber", 1));
    service.StartDataCollection();
    // The list must match exactly, so the early call to start collecting warns but the event
    // dropped before it does not.
    EXPECT_EQ(m_log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "Analytics: data collection cannot start before the services are initialized"});
    service.InitializeAsync(InitializationOptions());
    service.RecordEvent(CustomEvent("playerDied").Add("levelNumber", 1));
    RunFrames(1.0);
    service.RecordEvent(CustomEvent("playerDied").Add("levelNumber", 1));
    service.StartDataCollection();
    service.RecordEvent(LevelCompleted(1, 42.5f));
    service.Flush();

    const std::vector<std::string> lines = ReadLines(FilePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "levelCompleted");
}

TEST_F(LocalAnalyticsServiceTest, EachLineIsAJsonEventWithItsParametersInOrderEnvironmentTimeAndSession) {
    auto service = Started("production");
    service->RecordEvent(CustomEvent("custom").Add("zeta", 3).Add("alpha", 0.1f).Add("middle", -7));
    service->RecordEvent(LevelCompleted(13, 0.0f));
    service->Flush();

    const std::vector<std::string> lines = ReadLines(FilePath());
    ASSERT_EQ(lines.size(), 2u);
    // The ordered type keeps keys as they stand in the file, where plain nlohmann::json would sort
    // them and hide a wrong order.
    const auto first = nlohmann::ordered_json::parse(lines[0]);
    std::vector<std::string> keys;
    for (const auto& [key, value] : first.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "parameters", "environment", "time", "session"}));
    EXPECT_EQ(first["name"], "custom");
    // The names are out of alphabetical order to show that insertion order is kept. The float must
    // print as 0.1, though widening it to double would give 0.10000000149011612.
    EXPECT_EQ(first["parameters"].dump(), R"({"zeta":3,"alpha":0.1,"middle":-7})");
    EXPECT_EQ(first["environment"], "production");
    EXPECT_TRUE(
        Pattern::Matches(first["time"].get<std::string>(), R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))
        << first["time"];
    EXPECT_EQ(first["session"], service->SessionId());
    EXPECT_TRUE(Pattern::Matches(service->SessionId(), "[0-9a-f]{32}"));

    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_TRUE(second["parameters"]["levelNumber"].is_number_integer());
    EXPECT_TRUE(second["parameters"]["timeToComplete"].is_number_float());
    // A whole number of seconds must keep its decimal point, or a reader of the file would take it
    // for an integer.
    EXPECT_NE(lines[1].find(R"("timeToComplete":0.0)"), std::string::npos) << lines[1];
    EXPECT_EQ(second["session"], first["session"]);

    struct stat status {};
    ASSERT_EQ(::stat(FilePath().c_str(), &status), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(LocalAnalyticsServiceTest, ABatchIsWrittenWithinTheFlushIntervalWhenFullAndWhenTheServiceEnds) {
    auto service = Started();
    service->RecordEvent(CustomEvent("first"));
    // Just before the interval ends there must be no file at all, so events are held in memory and
    // the file is created by the first write. The next 0.2 seconds cross the limit.
    RunFrames(LocalAnalyticsService::FLUSH_INTERVAL - 0.1);
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    RunFrames(0.2);
    EXPECT_EQ(ReadLines(FilePath()).size(), 1u);

    // No frames run in this loop, so the write must come from the batch filling up and not from
    // the interval.
    for (size_t i = 0; i < LocalAnalyticsService::BATCH_SIZE; ++i)
        service->RecordEvent(CustomEvent("full").Add("index", static_cast<int32_t>(i)));
    EXPECT_EQ(ReadLines(FilePath()).size(), 1u + LocalAnalyticsService::BATCH_SIZE);

    service->RecordEvent(CustomEvent("last"));
    // Destroying the service must write the one event still waiting.
    service.reset();
    const std::vector<std::string> lines = ReadLines(FilePath());
    ASSERT_EQ(lines.size(), 2u + LocalAnalyticsService::BATCH_SIZE);
    EXPECT_EQ(nlohmann::json::parse(lines.back())["name"], "last");
    EXPECT_EQ(m_log.Lines().size(), 0u) << m_log.Dump();
}

TEST_F(LocalAnalyticsServiceTest, AppendsToTheFileAndEndsALineACrashLeftUnfinished) {
    // The second line breaks off without a line break, as after a write cut short. Appending
    // straight after it would join the new event to the fragment and spoil both.
    std::ofstream(FilePath()) << "{\"name\":\"old\"}\n{\"name\":\"to";
    auto service = Started();
    service->RecordEvent(CustomEvent("new"));
    service->Flush();
    const std::vector<std::string> lines = ReadLines(FilePath());
    // The fragment stays as a line of its own, neither repaired nor removed, so a reader of the
    // file must expect a line that does not parse.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{\"name\":\"old\"}");
    EXPECT_EQ(lines[1], "{\"name\":\"to");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "new");
}

// Each entry makes the write fail in a different way, and the name shows up in the trace of a
// failing check.
struct UnwritablePlace {
    const char* name;
    // Puts something where the file would go.
    std::function<void(const std::filesystem::path& file)> make;
};

// The folder and the link to another file must be refused when the file is opened. /dev/full is
// the Linux device on which each write fails for lack of space, and it is reached here through a
// link as well.
const UnwritablePlace UNWRITABLE_PLACES[] = {
    {"AFolder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
    // Followed, the link would append the player's events to whatever it points at.
    {"ALinkToAnotherFile",
     [](const std::filesystem::path& file) {
         // The known content lets the test see whether anything was appended through the link.
         std::ofstream(file.string() + ".other") << "another file\n";
         std::filesystem::create_symlink(file.string() + ".other", file);
     }},
    {"ALinkToAFullDisk",
     [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/full", file); }},
};

TEST_F(LocalAnalyticsServiceTest, AFileThatCannotBeWrittenIsReportedOnceAndNoLinkIsFollowed) {
    for (const UnwritablePlace& place : UNWRITABLE_PLACES) {
        SCOPED_TRACE(place.name);
        // Each place gets a fresh folder, so what one entry creates cannot affect the next. The
        // log is cleared for the same reason.
        TempFolder folder;
        const std::filesystem::path file = folder / LocalAnalyticsService::FILE_NAME;
        place.make(file);
        m_log.Clear();
        {
            // The service lives in an inner block so that its destructor, which still has an event
            // to write, runs before the log is read.
            LocalAnalyticsService service(LocalAnalyticsSettings{folder.Path()});
            service.InitializeAsync(InitializationOptions().SetEnvironmentName("production"));
            RunFrames(1.0);
            service.StartDataCollection();
            // Three failed flushes and the final write must together give a single error, so a
            // lasting fault does not fill the log.
            for (int i = 0; i < 3; ++i) {
                service.RecordEvent(CustomEvent("playerDied"));
                service.Flush();
            }
            service.RecordEvent(CustomEvent("levelStarted"));
        }
        const std::vector<std::string> errors = m_log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << m_log.Dump();
        // Searching backwards from position 0 tests for a prefix. The reason after it differs from
        // place to place and is left open.
        EXPECT_EQ(errors[0].rfind("Analytics: could not write " + file.string() + ": ", 0), 0u) << errors[0];
        // Only the entry that links to another file creates this one.
        if (std::filesystem::exists(file.string() + ".other")) {
            EXPECT_EQ(ReadLines(file.string() + ".other"), std::vector<std::string>{"another file"});
        }
    }
}

TEST_F(LocalAnalyticsServiceTest, TheFirstEnvironmentNamedStaysForTheSession) {
    auto service = Started("production");
    // The service is already initialized, so this call succeeds without starting anything, and the
    // new name must not reach the events.
    service->InitializeAsync(InitializationOptions().SetEnvironmentName("staging"));
    service->RecordEvent(CustomEvent("levelStarted"));
    service->Flush();
    EXPECT_EQ(nlohmann::json::parse(ReadLines(FilePath()).at(0))["environment"], "production");
}

TEST(AnalyticsCustomEvent, AddingANameAgainReplacesItsValueInPlace) {
    CustomEvent event("levelCompleted");
    // The level number is added first and replaced last, yet must keep its first place with the
    // value 3.
    event.Add("levelNumber", 2).Add("timeToComplete", 1.5f).Add("levelNumber", 3);
    EXPECT_EQ(event.Parameters(),
              (std::vector<CustomEvent::Parameter>{{"levelNumber", int32_t{3}}, {"timeToComplete", 1.5f}}));
}

TEST(AnalyticsServiceCurrent, DefaultsToALocalServiceAndSetCurrentSwaps) {
    // Passing null clears the current service and hands the old one to the test. The next call to
    // Current then has to create the default.
    std::unique_ptr<AnalyticsService> previous = AnalyticsService::SetCurrent(nullptr);
    auto* fresh = dynamic_cast<LocalAnalyticsService*>(&AnalyticsService::Current());
    ASSERT_NE(fresh, nullptr);
    // The default service has no file path until another service is set up in its place.
    EXPECT_TRUE(fresh->FilePath().empty());
    EXPECT_EQ(fresh->State(), ServicesState::Uninitialized);
    // Gives back the service the test took out, since the current one is shared by the whole
    // process.
    AnalyticsService::SetCurrent(std::move(previous));
}
} // namespace
