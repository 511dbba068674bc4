/*
 * Checks the physics part of the scene dump from two sides. The first test runs the built program
 * as a separate process on a fixture scene, then parses the file it wrote, one JSON document to a
 * line. The second builds a scene in this process and compares a snapshot taken directly from the
 * world. Both look objects up by path through FindObject and then compare fields of the entry it
 * points to.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Platform/App/DumpWriter.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Tests/Platform/Physics/PhysicsScenes.h"
#include "Tests/Support/Harness.h"

using json = nlohmann::json;

namespace {
// The result points into line, so line must outlive it and stay unchanged while the pointer is
// used. The search is linear and stops at the first match; a path that is not present gives
// nullptr.
const json* FindObject(const json& line, const std::string& path) {
    for (const json& object : line["objects"])
        if (object["path"] == path)
            return &object;
    return nullptr;
}

TEST(PhysicsDump, HeadlessRunLeavesTheBallAtRestOnTheGround) {
    const std::filesystem::path dump =
        std::filesystem::path(::testing::TempDir()) / "physics_ball_on_ground.jsonl";
    // The program, scene and dump paths are quoted so that a space in one of them does not split
    // it into two arguments.
    const std::string command =
        std::string("\"") + UNIPEDE_BINARY + "\" --headless --scene \"" + UNIPEDE_TEST_FIXTURES +
        "/physics/ball_on_ground.json\" --frames 120 --dump \"" + dump.string() + "\" --dump-frames 0,119";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dump);
    std::vector<json> lines;
    for (std::string text; std::getline(in, text);)
        lines.push_back(json::parse(text));
    // Two frames were asked for, 0 and 119, so two lines are expected. This is an ASSERT because
    // the indexing of lines below depends on it.
    ASSERT_EQ(lines.size(), 2u);

    const json* falling = FindObject(lines[0], "Player/Ball");
    ASSERT_NE(falling, nullptr);
    EXPECT_EQ((*falling)["body"]["type"], "dynamic");
    EXPECT_EQ((*falling)["position"][1].get<float>(), 3.0f); // no physics step before frame 0 ends

    const json* ball = FindObject(lines[1], "Player/Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(lines[1]["frame"], 119);
    // Accepts a height from 0.50 to 0.52, so small solver differences pass but a ball still
    // falling or sunk into the ground does not.
    EXPECT_NEAR((*ball)["position"][1].get<float>(), 0.51f, 0.01f);
    EXPECT_NEAR((*ball)["body"]["velocity"][0].get<float>(), 0.0f, 0.02f);
    EXPECT_NEAR((*ball)["body"]["velocity"][1].get<float>(), 0.0f, 0.02f);
    EXPECT_NEAR((*ball)["body"]["angularVelocity"].get<float>(), 0.0f, 0.5f);
    EXPECT_FALSE(FindObject(lines[1], "Ground")->contains("body"));
    std::filesystem::remove(dump);
}

TEST(PhysicsDump, BodyEntryNamesTheBodyType) {
    Harness h;
    ASSERT_TRUE(h.LoadText(PhysicsScenes::SceneText(
        PhysicsScenes::Ball({0, 0}, R"(, "m_body_type": "kinematic")") + "," +
        R"({"name": "Rock", "components": [{"type": "Rigidbody2D", "m_body_type": "static"}]})")));
    // 1.5, -2 and 45 have exact binary forms, so the float values still compare equal to the
    // double literals in the expected JSON.
    h.Get<Rigidbody2D>("Ball")->SetVelocity({1.5f, -2});
    h.Get<Rigidbody2D>("Ball")->SetAngularVelocity(45);
    // No step runs between the setters and the snapshot, so the entry has to show the values just
    // set.
    const json line = DumpWriter::Snapshot(h.world(), 0);
    // Compares the whole body object, so an added or missing key fails as well as a wrong value.
    EXPECT_EQ((*FindObject(line, "Ball"))["body"],
              json({{"type", "kinematic"}, {"velocity", {1.5, -2.0}}, {"angularVelocity", 45.0}}));
    EXPECT_EQ((*FindObject(line, "Rock"))["body"]["type"], "static");
}
} // namespace
