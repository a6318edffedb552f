// Components own what they are given and free it with themselves.
#include <gtest/gtest.h>

#include "platform/components/Classes.h"

namespace {
// Records in a shared list the name of each component as it is freed.
struct Tracked : TComponent {
    Tracked(TComponent* owner, const char* name, std::vector<QString>& freed)
        : TComponent(owner), FFreed(freed) {
        SetName(name);
    }
    ~Tracked() override { FFreed.push_back(Name()); }
    std::vector<QString>& FFreed;
};
} // namespace

TEST(Components, ComponentsOwnTheirChildren) {
    std::vector<QString> freed;
    auto* owner = new Tracked(nullptr, "Owner", freed);
    auto* child = new Tracked(owner, "Child", freed);
    new Tracked(child, "Grandchild", freed);
    auto* second = new Tracked(owner, "Second", freed);
    EXPECT_EQ(owner->FindComponent("child"), child);
    EXPECT_EQ(owner->ComponentCount(), 2);

    // A child freed on its own leaves its owner's list.
    delete second;
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->FindComponent("Second"), nullptr);

    // Freeing the owner frees what it owns, and what they own in turn.
    delete owner;
    const std::vector<QString> expected = {"Second", "Owner", "Child", "Grandchild"};
    EXPECT_EQ(freed, expected);
}
