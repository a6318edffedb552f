/*
 * Keeps the tree of owned components: a constructor joins its owner's list, a destructor frees
 * what it owns and then leaves that list, and names are searched among direct children only,
 * ignoring case.
 */
#include "platform/Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
    if (owner_) owner_->InsertComponent(this);
}

TComponent::~TComponent() {
    // Free the owned components last created first, as each leaves the list itself.
    while (!components_.empty()) {
        TComponent* c = components_.back();
        components_.pop_back();
        // Cleared before the delete, so the child's destructor skips RemoveComponent.
        c->owner_ = nullptr;
        delete c;
    }
    RemoveFromOwner();
}

void TComponent::RemoveFromOwner() {
    if (owner_) {
        owner_->RemoveComponent(this);
        owner_ = nullptr;
    }
}

void TComponent::RemoveComponent(TComponent* c) {
    components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
}

TComponent* TComponent::FindComponent(const QString& name) const {
    for (TComponent* c : components_)
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}
