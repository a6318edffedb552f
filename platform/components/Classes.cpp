/*
 * Keeps the ownership tree of components and the one path by which errors leave program code. A
 * component enters its owner's list when constructed and leaves it when destroyed, taking what it
 * owns with it. SafeCall turns an exception into text and passes it to the installed handler, or
 * to standard error when none accepts it.
 */
#include "platform/components/Classes.h"

#include <algorithm>
#include <cstdio>

#include "platform/system/SysUtils.h"

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
    if (FOwner) FOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Free the owned components last created first, as each leaves the list itself.
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        FComponents.pop_back();
        // Cut loose first, so the child's destructor does not search this list again. The loop
        // rereads the list each turn, so a child may delete its siblings.
        c->FOwner = nullptr;
        delete c;
    }
    RemoveFromOwner();
}

void TComponent::RemoveFromOwner() {
    if (FOwner) {
        FOwner->RemoveComponent(this);
        FOwner = nullptr;
    }
}

void TComponent::RemoveComponent(TComponent* c) {
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), c), FComponents.end());
}

// Looks at directly owned components only, ignoring case; among equal names the first created
// wins, and no match gives null.
TComponent* TComponent::FindComponent(const QString& name) const {
    for (TComponent* c : FComponents)
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

namespace {
TErrorHandler g_errorHandler = nullptr;

void ReportError(const QString& text) {
    if (g_errorHandler && g_errorHandler(text)) return;
    // With no one to show it to, the error is written down rather than lost.
    std::fprintf(stderr, "Lexidor: %s\n", qPrintable(text));
}
} // namespace

void SetErrorHandler(TErrorHandler handler) {
    g_errorHandler = handler;
}

QString ErrorText(const std::exception& e) {
    if (auto* ex = dynamic_cast<const Exception*>(&e)) return ex->Message();
    return QString::fromLocal8Bit(e.what());
}

void SafeCall(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportError(ErrorText(e));
    } catch (...) {
        ReportError(QStringLiteral("Erreur inconnue"));
    }
}
