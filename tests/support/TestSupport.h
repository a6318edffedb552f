#pragma once
// Helpers shared by the tests: answering message boxes by their real buttons
// and running the event loop for a while.
#include <QString>
#include <QtGlobal>
#include <functional>

#include "platform/components/Classes.h"

class QWidget;

namespace testsupport {

// Arms a one-shot watcher: as soon as a modal message box is open, records its
// text and clicks the button whose text is buttonText ("OK", "&Oui", "&Non").
struct BoxAnswer {
    QString title;
    QString text;
    bool seen = false;
};
// The record must outlive the watcher: call CancelBoxAnswers() before it goes.
void AnswerNextBox(const QString& buttonText, BoxAnswer* record = nullptr);
// Stops every watcher still waiting for a box.
void CancelBoxAnswers();

// Runs the event loop until cond() holds or timeoutMs passes; returns cond().
bool WaitFor(const std::function<bool()>& cond, int timeoutMs = 5000);

// Processes pending events for about ms milliseconds.
void Pump(int ms = 0);

// A component of a window's design, found by its name and kind; a missing
// one ends the test program, as nothing after it could mean anything.
template <typename T> T* Designed(const TComponent* owner, const QString& name) {
    auto* c = dynamic_cast<T*>(owner->FindComponent(name));
    if (!c) qFatal("no component %s of the expected kind", qPrintable(name));
    return c;
}

} // namespace testsupport
