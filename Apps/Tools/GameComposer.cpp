#include "Apps/Tools/GameComposer.h"

#include <map>
#include <sstream>

#include "Apps/Tools/Demo.h"
#include "Apps/Tools/GameModules.h"
#include "Platform/App/GameSession.h"
#include "Platform/App/InputRecorder.h"
#include "Platform/App/InputScript.h"
#include "Platform/App/TouchDelivery.h"
#include "Platform/Core/Assert.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/AdvertCardView.h"
#include "Platform/Services/AdvertCard.h"

namespace {
constexpr int MENU = 0;
constexpr int LAST_LEVEL = 13;
// The menu's Play button, where the canvas lays it out, and a while after it shows (1.5 s in).
constexpr Vector2 PLAY_BUTTON{640.0f, 400.0f};
constexpr long MENU_TAP_FRAME = 150;
constexpr long TAP_FRAMES = 4;

std::string MenuTap() {
    const auto at = [](long frame, const char* phase) {
        return std::to_string(frame) + " touch " + phase + " " + std::to_string(PLAY_BUTTON.x) + " " +
               std::to_string(PLAY_BUTTON.y) + "\n";
    };
    return at(MENU_TAP_FRAME, "began") + at(MENU_TAP_FRAME + TAP_FRAMES, "ended");
}

// What is played in the current scene: the menu's tap or a level's solution, on a clock of its
// own that stands still while an advert covers the screen.
struct Part {
    InputScript script{0};
    long frame = 0;
};
} // namespace

GameComposer::Result GameComposer::Compose() const {
    Result result;
    RunOptions o = m_options;
    o.scene = std::to_string(MENU);
    o.headless = true;
    o.input.clear();
    GameSession session(o, GameModules());
    if (!session.Start()) {
        result.stop = "the menu does not load";
        return result;
    }
    std::map<int, std::string> solutions;
    for (const Demo::Level& level : Demo::Levels(session.options().content_dir))
        solutions[level.scene] = level.replay;

    World& world = session.world();
    std::ostringstream script;
    InputRecorder recorder(script);
    Part part;
    std::string error;
    const bool parsed = part.script.Parse(MenuTap(), "menu", error);
    UNIPEDE_ASSERT(parsed); // our own lines
    int scene = MENU;
    long scene_start = 0;
    bool closing_advert = false;
    bool done = false;
    const Vector2 screen(static_cast<float>(o.screen_width), static_cast<float>(o.screen_height));

    // A scene loads at the start of a frame, before its input is read: its part starts there, as a
    // level opened on its own reads its script's frame 0 in its first frame.
    const auto enter = [&](int now) {
        scene = now;
        scene_start = Time::FrameCount();
        result.scenes.push_back(scene);
        part = Part();
        if (scene == MENU) {
            result.back_at_menu = true;
            done = true;
        } else if (solutions.count(scene)) {
            done = !part.script.Load(solutions[scene], result.stop);
        } else if (scene <= LAST_LEVEL) {
            result.stop = "level " + std::to_string(scene) + " has no solution";
            done = true;
        }
    };

    // Decides the frame's touches before the world reads them, and records what it delivered. The
    // part's clock runs with the game's: not while an advert pauses it.
    world.SetInputReader([&] {
        Input::BeginFrame();
        if (world.ActiveSceneIndex() != scene)
            enter(world.ActiveSceneIndex());
        const bool covered = AdvertCard::IsCoveringScreen();
        std::vector<Touch> touches;
        if (!done && !covered && Time::TimeScale() > 0.0f)
            touches = part.script.Apply(part.frame++);
        if (covered) {
            touches = {Touch{0, AdvertCardView::ClosePoint(screen), TouchPhase::Began}};
            closing_advert = true;
        } else if (closing_advert && touches.empty()) {
            // Cancelled, so the lift neither presses a button nor kicks.
            touches = {Touch{0, AdvertCardView::ClosePoint(screen), TouchPhase::Canceled}};
            closing_advert = false;
        }
        TouchDelivery::Deliver(touches);
        recorder.Record(Time::FrameCount(), touches);
    });

    while (!done && !world.QuitRequested()) {
        session.Step();
        ++result.frames;
        if (Time::FrameCount() - scene_start > Demo::LONGEST_LEVEL_FRAMES) {
            result.stop = "scene " + std::to_string(scene) + " did not end";
            done = true;
        }
    }
    result.script = script.str();
    return result;
}
