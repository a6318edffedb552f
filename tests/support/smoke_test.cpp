/*
 * Checks that a component finds one it owns by name.
 */
#include "platform/Classes.h"
#include <gtest/gtest.h>
TEST(Smoke, ComponentsOwnTheirChildren) {
    auto* owner = new TComponent(nullptr);
    auto* child = new TComponent(owner);
    child->SetName("Child");
    // Named "Child", sought as "child": the lookup must ignore case.
    EXPECT_EQ(owner->FindComponent("child"), child);
    delete owner;
}
