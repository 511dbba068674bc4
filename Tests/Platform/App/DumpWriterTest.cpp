#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Platform/App/DumpWriter.h"
#include "Tests/Support/Harness.h"

namespace {
// Code may build a tree deeper than scene data may: the dump still lists every object, in tree order.
TEST(DumpWriter, DumpsATreeOfTenThousandNestedObjects) {
    Harness h;
    GameObject* parent = h.world().CreateObject("n");
    GameObject* sibling = h.world().CreateObject("s");
    for (int i = 1; i < 10000; ++i)
        parent = h.world().CreateObject("n", parent);
    const nlohmann::json objects = DumpWriter::Snapshot(h.world(), 0)["objects"];
    ASSERT_EQ(objects.size(), 10001u);
    const std::string deepest = objects[9999]["path"];
    EXPECT_EQ(deepest.size(), 2u * 10000 - 1);
    EXPECT_EQ(deepest.substr(deepest.size() - 4), "/n/n");
    EXPECT_EQ(objects[10000]["path"], sibling->Name());
}
} // namespace
