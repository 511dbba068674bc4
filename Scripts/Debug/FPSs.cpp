/*
 * Sets the frame rate target once, when the component is created.
 */
#include "Scripts/Debug/FPSs.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"

namespace {
constexpr int TARGET_FRAME_RATE = 60;
} // namespace

REGISTER_COMPONENT(FPSs) {}

void FPSs::OnCreate() {
    Time::SetTargetFrameRate(TARGET_FRAME_RATE);
}
