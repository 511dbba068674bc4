#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Player/Legs.h"
#include "Tests/Support/Fields.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/Recorder.h"

// The ball and its leg of Fixtures/player/leg_rig.json, stepped one physics step per frame:
// a release toward +x extends the foot into the ground wall on the right at four fifths of the
// way out. Other fixtures put something else in the wall's place. Counts kicks and records them as "kick" in
// the Recorder.
class LegRig : public ::testing::Test {
protected:
    static constexpr float STEP = 0.02f;
    static constexpr float MOVEMENT_TIME = 0.2f;
    // Velocity a kick of the fixture's force gives its ball: force * step / mass.
    static constexpr float KICK_SPEED = 100.0f * STEP / 2.0f;

    void SetUp() override {
        Recorder::Clear();
        ASSERT_TRUE(h.LoadFixture(Fixture())) << h.log().Dump();
        legs = h.Get<Legs>("Player/Leg");
        body = h.Get<Rigidbody2D>("Player/Ball");
        kick_listener = legs->on_foot_touched_ground_event.Add([this] {
            ++kicks;
            Recorder::Add("kick");
        });
        miss_listener = legs->on_foot_missed_ground_event.Add([this] { ++misses; });
    }

    // A scene with the LegRigPlayer prefab and, right of it, what the foot meets.
    virtual std::string Fixture() const { return "player/leg_rig.json"; }
    void Frames(int frames) { h.Step(frames, STEP); }
    void Seconds(double seconds) { h.StepSeconds(seconds, STEP); }
    // Releases toward direction and steps until the kick (at most a second); false if none came.
    bool KickToward(Vector2 direction) {
        const int before = kicks;
        legs->OnTouchEnded(direction);
        for (int i = 0; i < 50 && kicks == before; ++i)
            Frames(1);
        return kicks > before;
    }

    // What the Recorder heard, less the hooks of the particles' probe.
    static std::string Heard() {
        std::string heard;
        for (const std::string& entry : Recorder::Entries())
            if (entry.rfind("particles.", 0) != 0)
                heard += (heard.empty() ? "" : " ") + entry;
        return heard;
    }

    GameObject& Object(const std::string& path) { return *h.Find("Player/Leg/" + path); }
    Vector3 Target() { return Object("Target").LocalPosition(); }
    float LegAngle() { return h.Find("Player/Leg")->GetRotation().ZAngle(); }
    bool JointedLegShown() { return Object("Upper").ActiveSelf() && Object("Knee").ActiveSelf(); }
    bool DrawnInLegShown() { return Object("Fake").ActiveSelf(); }

    Harness h;
    Legs* legs = nullptr;
    Rigidbody2D* body = nullptr;
    int kicks = 0;
    int misses = 0; // extensions that reached out all the way and met no ground
    Subscription kick_listener;
    Subscription miss_listener;
};
