#pragma once
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Vector.h"
#include "Platform/Core/WorldSystem.h"
#include "Platform/Input/Input.h"

class Button;
class World;

// Hands touches to the overlay's buttons. A touch that begins on a button is taken from the game
// (Input leaves it out of the touch list, so the joystick never starts a drag from it) and goes to
// that button until it ends. Runs first after the frame's ticks, on real time, in every world.
class EventSystem : public WorldSystem {
public:
    static constexpr int PRIORITY = -1000;

    // Installs itself as Input's touch claimer; the destructor clears the claimer. At each load of
    // world's scenes it makes room for the hit tests of all their buttons.
    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    int Priority() const override { return PRIORITY; }
    void LateUpdate(float) override;

    // Whether a screen point (pixels, origin bottom-left) is on an active button of the current
    // world's overlay. Touches that begin there never reach the game's touch list anyway; this is
    // for code that reads positions some other way.
    static bool IsPointerOverUi(Vector2 point);

private:
    struct Capture {
        int finger;
        Ref<Button> button;
    };
    bool Claim(const Touch& touch);
    void Dispatch(const Touch& touch);
    // The button drawn on top at the point, or nullptr.
    static Button* TopmostAt(Vector2 point);

    std::vector<Capture> m_captures;
    Subscription m_scene_loaded;
};
