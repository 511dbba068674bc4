#pragma once
#include <vector>

#include "Platform/Core/Color.h"
#include "Platform/Input/Input.h"
#include "Scripts/Joystick/IJoystickInputReceiver.h"
#include "Scripts/PlatformerKit/Joystick.h"

// The on-screen joystick: a drag that begins in the touchable area shows a stick over a
// background and hands the drag direction to the receivers; lifting the finger releases.
class TouchMovableJoystick : public Joystick {
    DECLARE_COMPONENT(TouchMovableJoystick);

public:
    // The process-wide input switch; on at start, kept across scene loads.
    static void ToggleInput(bool is_enabled);
    static bool IsInputEnabled();

    float Horizontal() const override;
    float Vertical() const override;
    Vector2 Direction() const override;

    void OnCreate() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    // Calls UpdateRotation(Direction()) on every receiver.
    virtual void UpdateRotation();
    // Ends the drag and tells every receiver the release direction.
    virtual void OnTouchEnded();
    // The offset over the maximum distance, per axis and not clamped.
    Vector3 DirectionMagnitude() const;
    // Length of (Horizontal, Vertical); up to about 1.414.
    float Magnitude() const;

    Vector3 m_stick_direction;
    Vector3 m_direction_before_release;
    bool m_is_touching = false;
    Touch m_active_touch;

private:
    bool IsInsideTouchableArea(Vector2 position) const;
    void BeginDrag(Vector2 position);
    void FollowFinger(Vector2 position);
    void SetDisplaysActive(bool active);
    void Notify(void (IJoystickInputReceiver::*operation)(Vector2), Vector2 direction);
    float Axis(float offset) const;

    inline static bool is_input_enabled = true;

    float m_stick_max_distance = 120.0f;
    bool m_is_movable = true;
    float m_stick_speed_multiplier = 2.0f;
    Ref<GameObject> m_display_joystick_stick;
    Ref<GameObject> m_display_joystick_background;
    Vector2 m_touchable_area_center_normalized;
    Vector2 m_touchable_area_width_heigh_normalized;
    std::vector<Ref<GameObject>> m_input_listeners_objects;
    std::vector<Ref<IJoystickInputReceiver>> m_input_listeners;
    Rect m_touchable_area;
    Vector2 m_stick_point;
};
