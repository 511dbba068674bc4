#pragma once
#include "Platform/Core/Component.h"

// The root of the screen-space overlay. Its descendants' images and text labels are drawn over the
// world in tree order, in screen pixels with the origin bottom-left: a UI object's world position
// is its pixel position, so the Canvas object itself stays at the origin, unrotated, at scale 1.
class Canvas : public Component {
    DECLARE_COMPONENT(Canvas);

public:
    // Warns when the Canvas object is moved, turned or scaled (its children would be off their pixels).
    void OnEnable() override;
};
