#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

#include "Platform/Core/Time.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Services/AdvertCard.h"
#include "Scripts/Menu/MenuButton.h"
#include "Tests/Support/FreshRun.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/TempFolder.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own count: it keeps malloc's books under the sanitizers.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {
// `make soak` plays 24 simulated hours (UNIPEDE_SOAK_HOURS); the tests play a few minutes.
constexpr double DEFAULT_SECONDS = 450.0;
constexpr double LONGEST_VISIT = 120.0;
constexpr int ROUNDS_AT_LEAST = 3;
constexpr float DT = 1.0f / 60.0f;
// What the live heap may grow between the rounds after the first, which fills the pools.
constexpr size_t HEAP_SLACK = 512 * 1024;
// Escape is pressed about once a minute; the player reads a pause panel or an advert for a second,
// then continues or closes it.
constexpr int ESCAPE_ONE_FRAME_IN = 3600;
constexpr int READING_FRAMES = 60;
constexpr int FIRST_LEVEL = 1;
constexpr int LAST_LEVEL = 13;

double SoakSeconds() {
    const char* hours = std::getenv("UNIPEDE_SOAK_HOURS");
    return hours ? std::atof(hours) * 3600.0 : DEFAULT_SECONDS;
}

size_t LiveHeap() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    malloc_trim(0);
    return mallinfo2().uordblks;
#endif
}

// A player who cannot play: fingers land anywhere, drag about and lift, and escape is pressed now
// and then. Events of frames first..first+frames, as an input script; every finger is up at the end.
std::string RandomInput(std::mt19937& random, long first, long frames, int width, int height) {
    std::uniform_real_distribution<float> x(0.0f, static_cast<float>(width));
    std::uniform_real_distribution<float> y(0.0f, static_cast<float>(height));
    std::uniform_int_distribution<int> chance(0, 999);
    std::uniform_int_distribution<int> escape(1, ESCAPE_ONE_FRAME_IN);
    std::string script;
    const auto line = [&script](long frame, const std::string& what) {
        script += std::to_string(frame) + " " + what + "\n";
    };
    const auto at = [&] { return std::to_string(x(random)) + " " + std::to_string(y(random)); };
    bool down = false;
    for (long frame = first; frame < first + frames - 1; ++frame) {
        const int roll = chance(random);
        if (!down && roll < 25) {
            line(frame, "touch began " + at());
            down = true;
        } else if (down && roll < 300) {
            line(frame, "touch moved " + at());
        } else if (down && roll < 350) {
            line(frame, roll < 345 ? "touch ended " + at() : "touch cancelled " + at());
            down = false;
        } else if (!down && escape(random) == 1) {
            line(frame, "key escape down");
            line(frame + 1, "key escape up");
            ++frame;
        }
    }
    if (down)
        line(first + frames - 1, "touch ended " + at());
    return script;
}

// What the player does about a screen that stops the game: after reading it a moment, an advert is
// closed and the pause panel continued (its button's operation), as a player would.
class Reader {
public:
    void Frame(World& world) {
        const bool advert = AdvertCard::IsCoveringScreen();
        // An open pause panel holds the clock; a running one spares the search.
        MenuButton* pause = advert || Time::TimeScale() > 0.0f ? nullptr : OpenPauseMenu(world);
        m_frames_read = advert || pause ? m_frames_read + 1 : 0;
        if (m_frames_read < READING_FRAMES)
            return;
        m_frames_read = 0;
        if (advert) {
            AdvertCard::PressClose();
            ++adverts_closed;
        } else {
            pause->OnContinue();
            ++pauses_continued;
        }
    }

    int adverts_closed = 0;
    int pauses_continued = 0;

private:
    static MenuButton* OpenPauseMenu(const World& world) {
        std::vector<MenuButton*> menus;
        world.FindObjectsByType(menus);
        for (MenuButton* menu : menus)
            if (menu->IsPaused())
                return menu;
        return nullptr;
    }

    int m_frames_read = 0;
};

// The frames of the levels, and those of them in play: neither paused nor under an advert.
struct PlayCount {
    long level_frames = 0;
    long in_play = 0;

    void Frame(const World& world) {
        const int scene = world.ActiveSceneIndex();
        if (scene < FIRST_LEVEL || scene > LAST_LEVEL)
            return;
        ++level_frames;
        if (Time::TimeScale() > 0.0f && !AdvertCard::IsCoveringScreen())
            ++in_play;
    }
    double Share() const { return level_frames ? static_cast<double>(in_play) / level_frames : 0.0; }
};

// The bodies whose object has a position that is not a number or infinite.
std::vector<std::string> BodiesAstray(const World& world) {
    std::vector<Rigidbody2D*> bodies;
    world.FindObjectsByType(bodies);
    std::vector<std::string> astray;
    for (const Rigidbody2D* body : bodies) {
        const Vector3 p = body->gameObject().Position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            astray.push_back(body->gameObject().Path());
    }
    return astray;
}

TEST(Soak, RandomTouchesAndKeysInEverySceneCrashNothingLoseNoBodyLogNoErrorAndLeakNothing) {
    TempFolder folder;
    FreshRun fresh;
    RunOptions options;
    options.data_dir = folder.Path().string();
    Harness h(options);
    const int scenes = static_cast<int>(h.world().SceneList().size());
    ASSERT_GT(scenes, 0);
    const double total = SoakSeconds();
    const double visit = std::min(LONGEST_VISIT, total / (ROUNDS_AT_LEAST * scenes));
    const int rounds = std::max(ROUNDS_AT_LEAST, static_cast<int>(std::lround(total / (visit * scenes))));
    const long frames_per_visit = std::lround(visit / DT);
    std::mt19937 random(20260101);
    Reader reader;
    PlayCount count;
    std::vector<size_t> heap;
    for (int round = 0; round < rounds; ++round) {
        for (int scene = 0; scene < scenes; ++scene) {
            ASSERT_TRUE(h.world().LoadSceneNow(scene)) << "scene " << scene << "\n" << h.log().Dump();
            if (scene == 0)
                heap.push_back(LiveHeap());
            ASSERT_TRUE(h.SetInput(RandomInput(random, h.Frame(), frames_per_visit, options.screen_width,
                                               options.screen_height)));
            for (long frame = 0; frame < frames_per_visit; ++frame) {
                reader.Frame(h.world());
                h.Step(1, DT);
                count.Frame(h.world());
                const std::vector<std::string> astray = BodiesAstray(h.world());
                ASSERT_TRUE(astray.empty()) << astray.front() << " left the numbers in round " << round
                                            << ", scene " << scene << ", frame " << frame;
            }
            ASSERT_EQ(h.log().Count(LogLevel::Error), 0)
                << "in round " << round << ", scene " << scene << ":\n"
                << h.log().Dump();
            h.log().Clear();
        }
    }
    std::printf("soak: %ld of %ld level frames in play (%.0f %%); %d adverts closed, %d pauses continued\n",
                count.in_play, count.level_frames, 100.0 * count.Share(), reader.adverts_closed,
                reader.pauses_continued);
    EXPECT_GT(count.Share(), 0.5) << "the soak spends most of its level frames paused or under an advert";
    for (int round = 2; round < rounds; ++round)
        EXPECT_LE(heap[round], heap[1] + HEAP_SLACK)
            << "the live heap grew from " << heap[1] << " to " << heap[round] << " bytes by round " << round;
}
} // namespace
