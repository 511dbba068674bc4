/*
 * Draws a world off-screen and compares single pixels, converting between the 0 to 1 floats of
 * Color and the 0 to 255 bytes of the image.
 */
#include "Tests/Support/Pixels.h"

#include <cmath>
#include <cstdlib>

#include "Platform/App/GameApp.h"
#include "Platform/Render/OffscreenTarget.h"

RgbaImage Pixels::Render(World& world, int width, int height) {
    OffscreenTarget target(width, height, FontDir());
    target.Render(world);
    return target.ReadPixels();
}

std::string Pixels::FontDir() {
    return GameApp::DefaultContentDir() + "/fonts";
}

Color Pixels::Hex(const char* text) {
    // Skips the leading #. "#ff8800" becomes red 255, green 136 and blue 0, each divided by 255,
    // and alpha is fixed at 1.
    const unsigned long v = std::strtoul(text + 1, nullptr, 16);
    return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
            static_cast<float>(v & 0xFF) / 255.0f, 1.0f};
}

bool Pixels::Near(const RgbaImage& image, int x, int y, Color colour, int tolerance) {
    const uint8_t* p = image.At(x, y);
    const float expected[] = {colour.r, colour.g, colour.b, colour.a};
    // Alpha is compared too. An expected green of 136 with tolerance 3 accepts 133 to 139.
    for (int i = 0; i < 4; ++i)
        if (std::abs(static_cast<int>(p[i]) - static_cast<int>(std::lround(expected[i] * 255.0f))) >
            tolerance)
            return false;
    return true;
}

std::string Pixels::Describe(const RgbaImage& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + ") at " + std::to_string(x) + "," + std::to_string(y);
}
