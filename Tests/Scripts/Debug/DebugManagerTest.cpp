/*
 * Checks that DebugManager::LogMessage, a static call, reaches the text label a live manager
 * refers to, and that a message is lost while no manager is alive. The tests load a JSON scene
 * into a Harness, send messages and read the labels back. A last test covers the frame rate that
 * loading an FPSs component sets.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Time.h"
#include "Platform/Render/TextLabel.h"
#include "Scripts/Debug/DebugManager.h"
#include "Tests/Support/Harness.h"

namespace {
// The label has text and is active here, so an empty, switched-off label after loading can only be
// the manager's doing.
const char* SCENE = R"({"objects": [
    {"name": "Debug", "components": [{"type": "DebugManager", "m_debug_text": "label"}, {"type": "FPSs"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "id": "label", "position": [20, 700],
         "components": [{"type": "TextLabel", "m_text": "set in the scene"}]}]}]})";

TEST(DebugManager, ClearsAndSwitchesOffItsLabelAtCreationThenShowsTheLastMessageOnly) {
    Harness h;
    ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump();
    const auto* label = h.Get<TextLabel>("Canvas/Label");
    EXPECT_EQ(label->Text(), "");
    EXPECT_FALSE(h.Find("Canvas/Label")->ActiveSelf());
    DebugManager::LogMessage("first");
    DebugManager::LogMessage("second");
    EXPECT_EQ(label->Text(), "second");
    EXPECT_FALSE(h.Find("Canvas/Label")->ActiveSelf()) << "a message does not switch the label on";
}

TEST(DebugManager, MessagesWithoutALiveManagerGoNowhere) {
    DebugManager::LogMessage("before any manager");
    Harness h;
    ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump();
    const auto* label = h.Get<TextLabel>("Canvas/Label");
    EXPECT_EQ(label->Text(), "") << "an earlier message is not kept for a later manager";
    h.world().Destroy(h.Find("Debug"));
    // No step runs between Destroy and this message, so the manager has to stop receiving at once
    // and not when the frame ends.
    DebugManager::LogMessage("while it goes");
    EXPECT_EQ(label->Text(), "");
    h.Step(1);
    DebugManager::LogMessage("after it went");
    EXPECT_EQ(label->Text(), "");
}

TEST(DebugManager, TheLastCreatedManagerGetsTheMessages) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "First", "components": [{"type": "DebugManager", "m_debug_text": "a"}]},
        {"name": "Second", "components": [{"type": "DebugManager", "m_debug_text": "b"}]},
        {"name": "A", "id": "a", "components": [{"type": "TextLabel"}]},
        {"name": "B", "id": "b", "components": [{"type": "TextLabel"}]}]})"))
        << h.log().Dump();
    DebugManager::LogMessage("hello");
    EXPECT_EQ(h.Get<TextLabel>("A")->Text(), "");
    EXPECT_EQ(h.Get<TextLabel>("B")->Text(), "hello");
}

TEST(FPSs, FixesTheTargetFrameRateAtSixty) {
    Harness h;
    // Starts from another value, so that the 60 below can only come from loading the scene.
    Time::SetTargetFrameRate(-1);
    ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump();
    EXPECT_EQ(Time::TargetFrameRate(), 60);
}
} // namespace
