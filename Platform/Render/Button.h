#pragma once
#include <vector>

#include "Platform/Core/Color.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/ComponentRegistry.h"

// A pressable area of the overlay: the Image on the same object. A finger that goes down on it is
// the button's until it lifts (the game does not see that touch); lifting it over the button calls
// the click bindings once. Driven by the event system on the frame's real time, so buttons work
// while the time scale is 0.
class Button : public Component {
    DECLARE_COMPONENT(Button);

public:
    bool m_interactable = true;
    std::vector<OperationBinding> m_on_click;         // a press released over the button
    std::vector<OperationBinding> m_on_down;          // a finger went down on it
    std::vector<OperationBinding> m_on_up;            // that finger lifted, over the button or not
    std::vector<OperationBinding> m_on_blocked_click; // a press released over it while not interactable
    Color m_pressed_tint{0.75f, 0.75f, 0.75f, 1.0f};
    Color m_disabled_tint{0.6f, 0.6f, 0.6f, 0.6f};

    bool IsInteractable() const { return m_interactable; }
    // A button that is not interactable still takes the touches on it, and calls only its
    // blocked-click bindings (feedback that it is locked).
    void SetInteractable(bool interactable);
    bool IsPressed() const { return m_pressed; }
    // Whether a screen point (pixels, origin bottom-left) is on the button's image; false without one.
    bool ContainsScreenPoint(Vector2 point) const;
    // What its image is multiplied by: the pressed or the disabled look, else white.
    Color StateTint() const;

    // The event system's calls for the finger that went down on the button.
    void PointerDown();
    void PointerMove(bool over);
    // over is false for a cancelled touch.
    void PointerUp(bool over);

    void OnCreate() override;
    void OnDisable() override;

private:
    static void InvokeAll(const std::vector<OperationBinding>& bindings);

    bool m_pressed = false;
    bool m_over = false;
};
