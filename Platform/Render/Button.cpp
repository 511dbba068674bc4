/*
 * Follows one finger's press on a button and calls the bindings that match it. PointerDown starts
 * the press, PointerMove records whether the finger is still over the button, and PointerUp ends
 * it; StateTint turns the same two flags into the look.
 */
#include "Platform/Render/Button.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Render/Image.h"

REGISTER_COMPONENT(Button) {
    r.Field("m_interactable", &Button::m_interactable)
        .Field("m_on_click", &Button::m_on_click)
        .Field("m_on_down", &Button::m_on_down)
        .Field("m_on_up", &Button::m_on_up)
        .Field("m_on_blocked_click", &Button::m_on_blocked_click)
        .Field("m_pressed_tint", &Button::m_pressed_tint)
        .Field("m_disabled_tint", &Button::m_disabled_tint)
        .State("m_pressed", &Button::m_pressed)
        .Operation("SetInteractable", &Button::SetInteractable);
}

void Button::SetInteractable(bool interactable) {
    m_interactable = interactable;
}

bool Button::ContainsScreenPoint(Vector2 point) const {
    const Image* image = GetComponent<Image>();
    return image && image->ContainsScreenPoint(point);
}

Color Button::StateTint() const {
    if (!m_interactable)
        return m_disabled_tint;
    return m_pressed && m_over ? m_pressed_tint : Color::White();
}

void Button::PointerDown() {
    m_pressed = true;
    m_over = true;
    if (m_interactable)
        InvokeAll(m_on_down);
}

void Button::PointerMove(bool over) {
    m_over = over;
}

void Button::PointerUp(bool over) {
    // OnDisable drops a press in progress, so a finger that lifts afterwards ends here and calls
    // nothing.
    if (!m_pressed)
        return;
    // Cleared before any binding runs, so one that asks IsPressed already sees the button
    // released.
    m_pressed = false;
    m_over = false;
    // Judged at release, not at press: a button locked while held skips its up and click bindings.
    if (!m_interactable) {
        if (over)
            InvokeAll(m_on_blocked_click);
        return;
    }
    InvokeAll(m_on_up);
    if (over)
        InvokeAll(m_on_click);
}

void Button::OnCreate() {
    if (!GetComponent<Image>())
        Log::Warning("Render: Button on '" + gameObject().Path() + "' has no Image; it cannot be pressed");
}

void Button::OnDisable() {
    m_pressed = false;
    m_over = false;
}

// Bindings are scene data, which no operation changes: called where they stand, no copy made.
void Button::InvokeAll(const std::vector<OperationBinding>& bindings) {
    for (const OperationBinding& binding : bindings)
        binding.Invoke();
}
