#include "GameComposer.h"

#include <map>
#include <sstream>

#include "Platform/App/Demo.h"
#include "Platform/App/GameSession.h"
#include "Platform/App/InputRecorder.h"
#include "Platform/App/InputScript.h"
#include "Platform/App/TouchDelivery.h"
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
// Ten minutes a level: a solution that has not left its level by then never will.
constexpr long LONGEST_LEVEL = 36000;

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
    GameSession session(o);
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
    part.script.Parse(MenuTap(), "menu", error);
    int scene = MENU;
    bool closing_advert = false;
    const Vector2 screen(static_cast<float>(o.screen_width), static_cast<float>(o.screen_height));

    // Decides the frame's touches before the world reads them, and records what it delivered.
    world.SetInputReader([&] {
        Input::BeginFrame();
        std::vector<Touch> touches;
        if (closing_advert) {
            touches = {Touch{0, AdvertCardView::ClosePoint(screen), TouchPhase::Canceled}};
            closing_advert = false;
        } else if (AdvertCard::IsCoveringScreen()) {
            touches = {Touch{0, AdvertCardView::ClosePoint(screen), TouchPhase::Began}};
            closing_advert = true;
        } else {
            touches = part.script.Apply(part.frame++);
        }
        TouchDelivery::Deliver(touches);
        recorder.Record(Time::FrameCount(), touches);
    });

    long level_start = 0;
    for (long frame = 0; !world.QuitRequested(); ++frame) {
        session.Step();
        result.frames = frame + 1;
        const int now = world.ActiveSceneIndex();
        if (now != scene) {
            scene = now;
            result.scenes.push_back(scene);
            level_start = frame;
            if (scene == MENU) {
                result.back_at_menu = true;
                break;
            }
            part = Part();
            if (solutions.count(scene) && !part.script.Load(solutions[scene], error)) {
                result.stop = error;
                break;
            }
            if (scene <= LAST_LEVEL && !solutions.count(scene)) {
                result.stop = "level " + std::to_string(scene) + " has no solution";
                break;
            }
        }
        if (frame - level_start > LONGEST_LEVEL) {
            result.stop = "scene " + std::to_string(scene) + " did not end";
            break;
        }
    }
    result.script = script.str();
    return result;
}
