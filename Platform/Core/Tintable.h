#pragma once
#include "Platform/Core/Color.h"

// A drawing component whose colour can be read and written (sprites, images, text labels);
// animation tracks and fades go through it.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};
