/*
 * Loads each scene whose name starts with "Level" into a world of its own and checks that its
 * objects obey the shared level rules. A LevelView flattens a dump of the loaded world into
 * lookups by component type and by path, and the test reads those lookups instead of live
 * components. Field values are compared with the scene's index in the list, and only the sun-clock
 * angles are compared across levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Platform/App/DumpWriter.h"
#include "Tests/Support/Harness.h"

namespace {
using nlohmann::json;

// A built level's objects by component type, as the dump shows them (fields by name, references
// as paths).
struct LevelView {
    // A multimap, because one type can sit on several objects, as checkpoints and bubbles do.
    std::multimap<std::string, std::pair<std::string, json>> components; // type -> (path, fields)
    std::map<std::string, bool> active;                                  // path -> active in hierarchy

    // Copies paths and fields out of the snapshot, so the view stays valid after the local json is
    // gone.
    explicit LevelView(const World& world) {
        const json snapshot = DumpWriter::Snapshot(world, 0);
        for (const json& object : snapshot["objects"]) {
            const std::string path = object["path"];
            active[path] = object["activeInHierarchy"];
            for (const json& component : object["components"])
                components.emplace(component["type"].get<std::string>(),
                                   std::make_pair(path, component["fields"]));
        }
    }
    size_t Count(const std::string& type) const { return components.count(type); }
    // The type must be present, since the result of find is dereferenced unchecked. With several
    // components of the type, which one comes back is unspecified, so use it where one is
    // expected.
    const json& Fields(const std::string& type) const { return components.find(type)->second.second; }
    const std::string& PathOf(const std::string& type) const { return components.find(type)->second.first; }
    std::vector<std::string> PathsOf(const std::string& type) const {
        std::vector<std::string> paths;
        // Walks the equal range, so a type that no object carries gives an empty list.
        for (auto [it, end] = components.equal_range(type); it != end; ++it)
            paths.push_back(it->second.first);
        return paths;
    }
};

// References are dumped as paths, so this is an exact comparison of whole strings.
bool Names(const json& listeners, const std::string& path) {
    return std::find(listeners.begin(), listeners.end(), path) != listeners.end();
}

// Every level of the scene list carries what a level needs, numbered by its index.
TEST(LevelRules, EveryLevelHasItsManagerStatueTalismanCheckpointAndJoystickListeners) {
    Harness list;
    const auto scenes = list.world().SceneList();
    std::map<float, int> sun_clock_angles;
    int levels = 0;
    // The index counts the skipped scenes too: a level at position 3 of the full list must carry
    // the number 3.
    for (size_t index = 0; index < scenes.size(); ++index) {
        if (scenes[index].name.rfind("Level", 0) != 0)
            continue;
        SCOPED_TRACE(scenes[index].name);
        Harness h;
        ASSERT_TRUE(h.world().LoadSceneNow(static_cast<int>(index))) << h.log().Dump();
        const LevelView level(h.world());
        ++levels;
        const int number = static_cast<int>(index);
        // Fatal unlike most checks here, because Fields below needs the component to exist.
        ASSERT_EQ(level.Count("LevelManager"), 1u);
        EXPECT_EQ(level.Fields("LevelManager")["m_Level"], number);
        EXPECT_EQ(level.Count("LevelEnder"), 1u) << "the statue";
        ASSERT_EQ(level.Count("TalismanAnimation"), 1u);
        const json& talisman = level.Fields("TalismanAnimation");
        EXPECT_EQ(talisman["m_level"], number);
        EXPECT_EQ(talisman["m_gems"].size(), 13u);
        const float angle = talisman["m_sun_clock_target_rotation"];
        // insert refuses an angle already in the map, and the message then names the earlier
        // owner. If levels 2 and 5 both used 90, level 5 would fail and report level 2.
        EXPECT_TRUE(sun_clock_angles.insert({angle, number}).second)
            << "the sun-clock angle " << angle << " is level " << sun_clock_angles[angle] << "'s";
        ASSERT_GE(level.Count("CheckPoint"), 1u);
        for (auto [it, end] = level.components.equal_range("CheckPoint"); it != end; ++it)
            EXPECT_EQ(it->second.second["m_level_index"], number) << it->second.first;
        EXPECT_GE(level.Count("SceneTransitions"), 1u);
        EXPECT_GE(level.Count("MusicManager"), 1u);
        EXPECT_GE(level.Count("LevelSection"), 1u);
        EXPECT_GE(level.Count("AdManager"), 1u) << "the services";
        // count comes first because at throws for a path that is not in the map.
        EXPECT_TRUE(level.active.count("PauseMenu") && level.active.at("PauseMenu")) << "the pause panel";

        ASSERT_EQ(level.Count("TouchJoystickLegs"), 1u);
        const json& listeners = level.Fields("TouchJoystickLegs")["m_input_listeners_objects"];
        EXPECT_TRUE(Names(listeners, level.PathOf("Legs"))) << "the leg";
        EXPECT_TRUE(Names(listeners, "Player/Ball/Eyes")) << "the eyes";
        EXPECT_TRUE(Names(listeners, level.PathOf("FollowCameraBody"))) << "the look-ahead";
        for (const std::string& bubble : level.PathsOf("Bubble"))
            EXPECT_TRUE(Names(listeners, bubble)) << bubble;
    }
    // Without this, a list in which no name has the prefix would pass with nothing checked.
    EXPECT_GE(levels, 1);
}
} // namespace
