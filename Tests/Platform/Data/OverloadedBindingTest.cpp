/*
 * Loads scenes whose bindings call one operation name with different arguments, and checks which
 * overload of a component runs. Small helpers build the scene text, and the component records its
 * calls, so the order of the bindings shows in the result. An argument that fits no overload makes
 * the load fail with one error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/ComponentRegistry.h"
#include "Tests/Support/Harness.h"

namespace {
enum class Flavour { Sweet, Sour };
// Registration is a side effect of initialising this constant, so the names are known before a
// test loads a scene.
[[maybe_unused]] const bool s_flavour =
    ComponentRegistry::AddEnum<Flavour>("Flavour", {{"sweet", Flavour::Sweet}, {"sour", Flavour::Sour}});

// One operation name, three overloads told apart by their argument's kind.
class Taster : public Component {
    DECLARE_COMPONENT(Taster);

public:
    void Taste(Flavour flavour) {
        calls.push_back(flavour == Flavour::Sour ? "flavour sour" : "flavour sweet");
    }
    void Taste(std::string name) { calls.push_back("text " + name); }
    void Taste() { calls.push_back("nothing"); }

    std::vector<OperationBinding> m_bindings;
    std::vector<std::string> calls;
};
// Each cast picks one overload, because the bare address of Taste is ambiguous.
REGISTER_COMPONENT(Taster) {
    r.Field("m_bindings", &Taster::m_bindings)
        .Operation("Taste", static_cast<void (Taster::*)(Flavour)>(&Taster::Taste))
        .Operation("Taste", static_cast<void (Taster::*)(std::string)>(&Taster::Taste))
        .Operation("Taste", static_cast<void (Taster::*)()>(&Taster::Taste));
}

std::string Scene(const std::string& bindings) {
    return R"({"objects": [{"name": "T", "id": "t", "components": [{"type": "Taster", "m_bindings": [)" +
           bindings + "]}]}]}";
}
// An empty argument leaves the key out altogether, which selects the overload without parameters.
std::string Binding(const std::string& argument) {
    return R"({"target": {"object": "t", "type": "Taster"}, "operation": "Taste")" +
           (argument.empty() ? "" : ", \"argument\": " + argument) + "}";
}

TEST(OverloadedBinding, TheArgumentPicksTheOverloadThatTakesItsKind) {
    Harness h;
    ASSERT_TRUE(h.LoadText(
        Scene(Binding(R"({"Flavour": "sour"})") + ", " + Binding(R"("sour")") + ", " + Binding(""))))
        << h.log().Dump();
    Taster* taster = h.Get<Taster>("T");
    for (const OperationBinding& binding : taster->m_bindings)
        binding.Invoke();
    EXPECT_EQ(taster->calls, (std::vector<std::string>{"flavour sour", "text sour", "nothing"}));
}

TEST(OverloadedBinding, AnArgumentNoOverloadTakesIsRefusedWithWhatEachWouldTake) {
    // An unknown name of a known enum, a number, and an enum that no overload takes.
    for (const char* argument : {R"({"Flavour": "bitter"})", "3", R"({"Mood": "sour"})"}) {
        Harness h;
        EXPECT_FALSE(h.LoadText(Scene(Binding(argument)), "bad.json")) << argument;
        // One error covers all three overloads, not one error for each.
        ASSERT_EQ(h.Errors().size(), 1u) << h.log().Dump();
        const std::string& error = h.Errors()[0];
        EXPECT_NE(error.find("takes {\"Flavour\": name}"), std::string::npos) << error;
        EXPECT_NE(error.find("takes a text"), std::string::npos) << error;
        EXPECT_NE(error.find("takes no argument"), std::string::npos) << error;
    }
}
} // namespace
