/*
 * Polling timers under one shared parent press buttons in modal boxes while the event loop runs,
 * so a watcher is armed before the call that opens the box, which may not return until it closes.
 */
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace testsupport {

namespace {
QObject& Watchers() {
    // Never deleted, so no timer is torn down after the application object.
    static QObject* holder = new QObject;
    return *holder;
}
} // namespace

void CancelBoxAnswers() {
    for (QTimer* t : Watchers().findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        t->stop();
        t->deleteLater();
        // Unparented at once: deletion waits for the event loop, and a second cancel would find it
        // again.
        t->setParent(nullptr);
    }
}

void AnswerNextBox(const QString& buttonText, BoxAnswer* record) {
    auto* poll = new QTimer(&Watchers());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, buttonText, record] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == buttonText) {
                if (record) {
                    record->title = box->windowTitle();
                    record->text = box->text();
                    record->seen = true;
                }
                // Stopped before the click, whose handlers may run events and let this timer fire
                // again.
                poll->stop();
                poll->deleteLater();
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
    });
    poll->start();
}

bool WaitFor(const std::function<bool()>& cond, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(1);
    }
    // Asked once more, so that a condition met during the last wait counts; cond must bear
    // repeated calls.
    return cond();
}

void Pump(int ms) {
    QApplication::processEvents();
    if (ms > 0) QTest::qWait(ms);
    QApplication::processEvents();
}

} // namespace testsupport
