/*
 * Writes small sound definition files into a folder of its own and loads that folder in the
 * library's three ways: rendering the clips into a list, adding them to the asset library, and
 * serving them so that each is made when first looked up. The log captured by the fixture is
 * compared with the exact messages, which name the file and the clip at fault. One bad clip or
 * file must not keep the good ones from loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioLibrary.h"
#include "Tests/Support/LogCapture.h"

namespace fs = std::filesystem;

namespace {
class AudioLibraryTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests of this fixture running at the same time don't
    // share one. Removing it first clears what an interrupted run left behind.
    void SetUp() override {
        m_directory =
            fs::temp_directory_path() /
            ("unipede-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_directory);
        fs::create_directories(m_directory);
    }
    void TearDown() override { fs::remove_all(m_directory); }
    std::string Write(const std::string& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the path is returned.
        std::ofstream(m_directory / file) << text;
        return (m_directory / file).string();
    }
    static std::string Clips(const std::string& definitions) { return R"({"clips": [)" + definitions + "]}"; }
    // The rendered clips by name.
    std::map<std::string, std::shared_ptr<AudioClip>> Render() {
        std::map<std::string, std::shared_ptr<AudioClip>> clips;
        for (auto& clip : AudioLibrary::RenderDirectory(m_directory.string()))
            clips[clip->Name()] = clip;
        return clips;
    }
    // A valid clip with a single 0.1 s part, for cases where just the name matters.
    static std::string Tone(const std::string& name) {
        return R"({"name": ")" + name + R"(", "parts": [{"frequency": 300, "duration": 0.1}]})";
    }

    fs::path m_directory;
    LogCapture m_log;
};

TEST_F(AudioLibraryTest, RegistersEveryGoodClipByNameAndLogsEachBadOneWithItsFile) {
    // The file names start with a, b, c and d to fix the order in which they are read: the first
    // file to use a name keeps it, and the errors below come in the same order.
    Write("a_sfx.json", Clips(Tone("kick") + "," + Tone("click")));
    const std::string broken = Write("b_broken.json", "{\"clips\": [");
    const std::string mixed =
        Write("c_mixed.json", Clips(Tone("land") + R"(, {"name": "bad", "parts": [{"wave": "tuba"}]})"));
    const std::string again = Write("d_again.json", Clips(Tone("kick")));
    Write("notes.txt", "not a definition");

    const auto clips = Render();
    ASSERT_EQ(clips.size(), 3u);
    for (const char* name : {"kick", "click", "land"}) {
        ASSERT_TRUE(clips.count(name)) << name;
        // The rendered clip is about 0.01 s longer than the 0.1 s its part asks for.
        EXPECT_NEAR(clips.at(name)->Length(), 0.11f, 0.001f);
    }

    const auto errors = m_log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    // Only the start is compared here, because the rest is the JSON parser's own wording.
    EXPECT_EQ(errors[0].rfind("Audio: " + broken + ": ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1], "Audio: " + mixed + ": clip 'bad': parts[0].wave: unknown value 'tuba'");
    EXPECT_EQ(errors[2], "Audio: " + again + ": clip 'kick': the name is taken by a clip of " +
                             (m_directory / "a_sfx.json").string());
}

TEST_F(AudioLibraryTest, AClipTooLongToRenderIsLoggedAndSkipped) {
    // The part starts at 90 s and lasts 100 s, which makes 190 s, over the limit of 180 s. The
    // clip's own duration of 100 doesn't bring the figure down.
    const std::string file = Write("long.json", Clips(R"({"name": "endless", "duration": 100,
        "parts": [{"start": 90, "duration": 100}]}, )" +
                                                      Tone("short")));
    const auto clips = Render();
    EXPECT_EQ(clips.size(), 1u);
    EXPECT_TRUE(clips.count("short"));
    EXPECT_EQ(m_log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "Audio: " + file + ": clip 'endless': renders 190 s of sound; at most 180 s are allowed"});
}

TEST_F(AudioLibraryTest, LoadAddsTheClipsToTheAssetLibraryByName) {
    // Names no content uses: the asset library is the whole process's.
    Write("sfx.json", Clips(Tone("library_test_a") + "," + Tone("library_test_b")));
    // The return value is the number of clips added.
    EXPECT_EQ(AudioLibrary::LoadDirectory(m_directory.string()), 2);
    const AudioClip* clip = AssetLibrary::Find<AudioClip>("library_test_b");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "library_test_b");
    EXPECT_NE(AssetLibrary::Find<AudioClip>("library_test_a"), nullptr);
}

// Served, a clip is read when first found: its errors come then, a name used twice at once.
TEST_F(AudioLibraryTest, ServeReadsEachClipWhenFirstFound) {
    // The // line is part of the JSON text itself, so this also shows that definition files may
    // hold comments.
    const std::string songs = Write("a_songs.json", R"({
        // Shared by the file's clips.
        "instruments": {"flute": {"wave": "triangle"}},
        "clips": [{"name": "serve_test_song", "tempo": 120,
                   "tracks": [{"instrument": "flute", "notes": "C4 E4"}]},
                  {"name": "serve_test_bad", "parts": [{"wave": "tuba"}]}]})");
    const std::string again = Write("b_again.json", Clips(Tone("serve_test_song")));
    const std::string odd = Write("c_odd.json", R"({"clips": [], "extra": 1})");
    std::vector<std::string> made;
    // The callback is told of each clip as it is made, which lets the test see when the work
    // happens.
    AudioLibrary::ServeDirectory(m_directory.string(), [&made](const std::shared_ptr<AudioClip>& clip) {
        made.push_back(clip->Name());
    });
    // Serving has made no clip yet. The taken name and the unknown key are logged already, while
    // the unknown wave of serve_test_bad is not.
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(m_log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Audio: " + again + ": clip 'serve_test_song': the name is taken by a clip of " + songs,
                  "Audio: " + odd + ": unknown key 'extra'"}));

    const AudioClip* song = AssetLibrary::Find<AudioClip>("serve_test_song");
    ASSERT_NE(song, nullptr);
    // At tempo 120 a beat lasts 0.5 s, so two notes of one beat take 1.0 s; the tolerance leaves
    // room for the sound to fade.
    EXPECT_NEAR(song->Length(), 1.0f, 0.1f);
    // A second lookup gives the same object, and the list of made clips below still has one entry.
    EXPECT_EQ(AssetLibrary::Find<AudioClip>("serve_test_song"), song);
    // This lookup makes the parser read the clip's parts, so its error is logged now, as the last
    // one.
    EXPECT_EQ(AssetLibrary::Find<AudioClip>("serve_test_bad"), nullptr);
    EXPECT_EQ(made, std::vector<std::string>{"serve_test_song"});
    EXPECT_EQ(m_log.Texts(LogLevel::Error).back(),
              "Audio: " + songs + ": clip 'serve_test_bad': parts[0].wave: unknown value 'tuba'");
}

TEST_F(AudioLibraryTest, MissingFolderIsAWarningAndNoClips) {
    // A folder that doesn't exist is no error: the count is 0 and the log gets one warning.
    EXPECT_EQ(AudioLibrary::LoadDirectory((m_directory / "nowhere").string()), 0);
    EXPECT_EQ(m_log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Audio: no sound folder at " + (m_directory / "nowhere").string() +
                                       "; the game has no sounds"});
}
} // namespace
