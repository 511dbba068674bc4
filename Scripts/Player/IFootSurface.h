#pragma once

// Something that reacts when the extending foot enters it (a breakable platform, a gem). Sits on
// the same object as the collider the foot enters.
class IFootSurface {
public:
    virtual ~IFootSurface() = default;
    virtual void OnFootTouched() = 0;
};
