/*
 * Checks the Canvas object's placement each time it is enabled and only warns: nothing is
 * corrected, and a later move is not looked at until the next enable.
 */
#include "Platform/Render/Canvas.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

REGISTER_COMPONENT(Canvas) {}

void Canvas::OnEnable() {
    const GameObject& o = gameObject();
    const bool identity = o.Position() == Vector3() && o.LossyScale() == Vector3(1, 1, 1) &&
                          Rotation::Angle(o.GetRotation(), Rotation::Identity()) < 0.01f;
    if (!identity)
        Log::Warning("Render: Canvas '" + o.Path() +
                     "' is not at the origin with scale 1; its UI is off its pixels");
}
