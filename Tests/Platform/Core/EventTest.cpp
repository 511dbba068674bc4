/*
 * Checks that Event::Raise calls its live listeners in the order they were added, and that
 * resetting or destroying a Subscription takes its listener out again. Each listener appends to a
 * captured vector and the whole list is compared, so a missing, extra or misplaced call fails the
 * test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"

namespace {
TEST(Event, ListenersRunInOrderAndSubscriptionsRemoveThemselves) {
    Event<int> event;
    std::vector<std::string> calls;
    Subscription a = event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    {
        Subscription b = event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
        event.Raise(1);
    }
    event.Raise(2);
    a.Reset();
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
    Event<> event;
    std::vector<std::string> calls;
    std::optional<Subscription> late, removed;
    Subscription first = event.Add([&] {
        calls.push_back("first");
        if (!late)
            late = event.Add([&] { calls.push_back("late"); });
        removed.reset(); // removed before its turn: not called
    });
    removed = event.Add([&] { calls.push_back("removed"); });
    // Declared before it is assigned because the lambda captures it by reference and resets it
    // while running.
    Subscription self;
    self = event.Add([&] {
        calls.push_back("self");
        self.Reset(); // removing itself while running is safe
    });
    event.Raise();
    event.Raise();
    // Raise one runs first and self, and adds late; raise two no longer has self but reaches late.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "first", "late"}));
}

TEST(Event, ASubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> event;
        s = event.Add([] {});
    }
    s.Reset();
    EXPECT_FALSE(s.IsActive());
}

TEST(Event, RaisingAnEmptyEventDoesNothing) {
    Event<float> event;
    event.Raise(1.0f);
    EXPECT_EQ(event.ListenerCount(), 0u);
}
} // namespace
