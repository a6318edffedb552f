#include <gtest/gtest.h>
#include "platform/Classes.h"
TEST(Smoke, ComponentsOwnTheirChildren) {
    auto* owner = new TComponent(nullptr);
    auto* child = new TComponent(owner);
    child->SetName("Child");
    EXPECT_EQ(owner->FindComponent("child"), child);
    delete owner;
}
