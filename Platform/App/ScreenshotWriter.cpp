/*
 * Reads the active render system's off-screen target back and hands the pixels to PngWriter, after
 * making sure that they show the current frame.
 */
#include "Platform/App/ScreenshotWriter.h"

#include "Platform/App/PngWriter.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Render/OffscreenTarget.h"
#include "Platform/Render/RenderSystem.h"

bool ScreenshotWriter::Write(World& world, const RunOptions&, const std::string& path) {
    RenderSystem* render = RenderSystem::Active();
    // A missing render system and one without an off-screen target both end in the error below.
    OffscreenTarget* target = render ? render->Offscreen() : nullptr;
    if (!target) {
        Log::Error("Render: no off-screen frame to write to '" + path + "'");
        return false;
    }
    // A run that quit before the frame it meant to write draws the frame it ended on.
    if (render->DrawnFrame() != Time::FrameCount()) {
        // Pending starts run first, so that the objects waiting for them are started before the
        // frame is drawn.
        world.RunPendingStarts();
        render->Render();
    }
    if (!PngWriter::Write(path, target->ReadPixels())) {
        Log::Error("Render: cannot write the screenshot '" + path + "'");
        return false;
    }
    return true;
}
