/*
 * Turns the first touch into a stick offset and passes its direction to the receivers. Update
 * reads the touch, stores the finger's point and notifies; FixedUpdate moves the displays to that
 * point and measures the offset between them. The two meet in m_stick_point and m_stick_direction,
 * so a notification carries the offset of the latest fixed step, not of the point just read. The
 * input switch is shared by all joysticks and stops both halves.
 */
#include "Scripts/Joystick/TouchMovableJoystick.h"

#include "Platform/App/DumpFlags.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"

REGISTER_COMPONENT(TouchMovableJoystick) {
    r.Base<Joystick>()
        .Field("m_stick_max_distance", &TouchMovableJoystick::m_stick_max_distance)
        .Field("m_is_movable", &TouchMovableJoystick::m_is_movable)
        .Field("m_stick_speed_multiplier", &TouchMovableJoystick::m_stick_speed_multiplier)
        .Field("m_display_joystick_stick", &TouchMovableJoystick::m_display_joystick_stick)
        .Field("m_display_joystick_background", &TouchMovableJoystick::m_display_joystick_background)
        .Field("m_touchable_area_center_normalized",
               &TouchMovableJoystick::m_touchable_area_center_normalized)
        .Field("m_touchable_area_width_heigh_normalized",
               &TouchMovableJoystick::m_touchable_area_width_heigh_normalized)
        .Field("m_input_listeners_objects", &TouchMovableJoystick::m_input_listeners_objects)
        .State("m_input_listeners", &TouchMovableJoystick::m_input_listeners)
        .State("m_stick_point", &TouchMovableJoystick::m_stick_point)
        .State("m_stick_direction", &TouchMovableJoystick::m_stick_direction)
        .State("m_direction_before_release", &TouchMovableJoystick::m_direction_before_release)
        .State("m_is_touching", &TouchMovableJoystick::m_is_touching);
}

namespace {
// The comma expression calls Add for its effect and yields true, so the flag is registered during
// static initialization, with no explicit call.
[[maybe_unused]] const bool s_input_flag =
    (DumpFlags::Add("inputEnabled", &TouchMovableJoystick::IsInputEnabled), true);
} // namespace

void TouchMovableJoystick::ToggleInput(bool is_enabled) {
    is_input_enabled = is_enabled;
}

bool TouchMovableJoystick::IsInputEnabled() {
    return is_input_enabled;
}

float TouchMovableJoystick::Horizontal() const {
    return m_is_touching ? Axis(m_stick_direction.x) : 0.0f;
}

float TouchMovableJoystick::Vertical() const {
    return m_is_touching ? Axis(m_stick_direction.y) : 0.0f;
}

Vector2 TouchMovableJoystick::Direction() const {
    // Needs no touch test, because OnTouchEnded zeroes the offset. Normalizing drops the length,
    // so a short and a long drag the same way give the same result.
    return m_stick_direction.Normalized().XY();
}

Vector3 TouchMovableJoystick::DirectionMagnitude() const {
    return m_stick_direction / m_stick_max_distance;
}

float TouchMovableJoystick::Magnitude() const {
    return Vector2(Horizontal(), Vertical()).Magnitude();
}

// With the default distance of 120, an offset of 60 gives 0.5, while 180 gives 1.5 and is clamped
// to 1. The distance must not be zero.
float TouchMovableJoystick::Axis(float offset) const {
    return Mathf::Clamp(offset / m_stick_max_distance, -1.0f, 1.0f);
}

void TouchMovableJoystick::OnCreate() {
    const float width = static_cast<float>(Input::ScreenWidth());
    const float height = static_cast<float>(Input::ScreenHeight());
    // Screen fractions become pixels once, here: a width of 0.5 on a screen 1920 wide is 960.
    m_touchable_area =
        Rect{m_touchable_area_center_normalized.x * width, m_touchable_area_center_normalized.y * height,
             m_touchable_area_width_heigh_normalized.x * width,
             m_touchable_area_width_heigh_normalized.y * height};
    for (const Ref<GameObject>& listener : m_input_listeners_objects) {
        // A listed object without a receiver component is skipped.
        if (auto* receiver = listener->GetComponent<IJoystickInputReceiver>())
            m_input_listeners.emplace_back(receiver);
    }
}

void TouchMovableJoystick::Update() {
    if (!is_input_enabled)
        SetDisplaysActive(false);
    if (Input::TouchCount() == 0 || !is_input_enabled)
        return;
    // Only the first touch is followed; further fingers are ignored.
    m_active_touch = Input::GetTouch(0);
    const TouchPhase phase = m_active_touch.phase;
    if (phase == TouchPhase::Began && IsInsideTouchableArea(m_active_touch.position))
        BeginDrag(m_active_touch.position);
    if (phase == TouchPhase::Stationary || (phase == TouchPhase::Moved && m_is_touching))
        FollowFinger(m_active_touch.position);
    if (phase == TouchPhase::Ended)
        OnTouchEnded();
    // NOTE: a cancelled touch neither ends nor updates the drag.
}

void TouchMovableJoystick::FixedUpdate() {
    if (!m_is_touching || !is_input_enabled)
        return;
    GameObject& stick = *m_display_joystick_stick;
    GameObject& background = *m_display_joystick_background;
    stick.SetPosition(Vector3(m_stick_point.x, m_stick_point.y, 0.0f));
    // Measured with the stick right at the finger, before any correction below, so the offset can
    // be longer than the maximum distance. This is why Axis clamps.
    m_stick_direction = stick.Position() - background.Position();
    const float distance = Vector3::Distance(stick.Position(), background.Position());
    if (distance <= m_stick_max_distance)
        return;
    const Vector3 unit = m_stick_direction.Normalized();
    // Past the limit, a fixed joystick pulls its stick back onto the circle, while a movable one
    // lets its background trail the stick. At distance 200, with a step of 0.02 seconds and the
    // default multiplier 2, the background moves 200 * 0.02 * 2 = 8.
    if (!m_is_movable)
        stick.SetPosition(background.Position() + unit * m_stick_max_distance);
    else
        // NOTE: the background closes a share of the whole distance per step, not of the excess.
        background.SetPosition(background.Position() +
                               unit * distance * Time::DeltaTime() * m_stick_speed_multiplier);
}

void TouchMovableJoystick::UpdateRotation() {
    Notify(&IJoystickInputReceiver::UpdateRotation, Direction());
}

void TouchMovableJoystick::OnTouchEnded() {
    m_is_touching = false;
    SetDisplaysActive(false);
    m_stick_direction = Vector3();
    // Sends the direction saved by the last FollowFinger, since the offset has just been zeroed
    // and Direction() would now give zero.
    Notify(&IJoystickInputReceiver::OnTouchEnded, m_direction_before_release.XY());
}

// Takes the interface method as a member pointer, so drag and release share one loop and one test
// for destroyed receivers.
void TouchMovableJoystick::Notify(void (IJoystickInputReceiver::*operation)(Vector2), Vector2 direction) {
    for (const Ref<IJoystickInputReceiver>& receiver : m_input_listeners) {
        // A receiver whose object was destroyed reads as empty and hears nothing more.
        if (receiver)
            (receiver.Get()->*operation)(direction);
    }
}

// On a screen 1080 high, a touch at y 1000 is tested as row 80.
bool TouchMovableJoystick::IsInsideTouchableArea(Vector2 position) const {
    // The area's rows count down from the top edge of the screen.
    return m_touchable_area.Contains(position.x, static_cast<float>(Input::ScreenHeight()) - position.y);
}

// Stick and background start on the same point, so the offset stays zero until the finger moves
// away.
void TouchMovableJoystick::BeginDrag(Vector2 position) {
    const Vector3 point(position.x, position.y, 0.0f);
    m_display_joystick_stick->SetPosition(point);
    m_display_joystick_background->SetPosition(point);
    SetDisplaysActive(true);
    m_stick_point = position;
    m_is_touching = true;
}

void TouchMovableJoystick::FollowFinger(Vector2 position) {
    m_stick_point = position;
    const Vector2 direction = Direction();
    // Saved on each followed frame, because the release has no direction of its own to report.
    m_direction_before_release = Vector3(direction.x, direction.y, 0.0f);
    UpdateRotation();
}

void TouchMovableJoystick::SetDisplaysActive(bool active) {
    m_display_joystick_stick->SetActive(active);
    m_display_joystick_background->SetActive(active);
}
