#pragma once
#include <string>

#include "Platform/Core/KeyCode.h"
#include "Platform/Core/WorldSystem.h"

struct DrawContext;

// A diagnostics label in the screen's top-left corner, over everything: the mean frame time,
// physics time and physics steps of the last frames. Shown from the start with --stats; F3
// switches it on and off in any run. It is the platform's own, apart from every scene's labels.
class StatsOverlay : public WorldSystem {
public:
    static constexpr KeyCode TOGGLE_KEY = KeyCode::F3;

    static bool IsShown();
    static void SetShown(bool shown);
    // What the label says now, like "frame 2.41 ms   physics 0.37 ms, 0.83 steps a frame".
    static std::string Text();
    // Draws the label when it is shown; context maps screen pixels to output pixels.
    static void Draw(DrawContext& context);

    // Reads the toggle key, after the frame's ticks.
    void LateUpdate(float) override;
};
