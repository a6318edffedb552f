// The application's one backstop for errors that escape any handler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "platform/components/Forms.h"
#include "platform/system/SysUtils.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

// A window that notes whether the icon had been given when it was first painted.
struct Painted : QWidget {
    bool painted = false;
    bool iconBefore = false;
    void paintEvent(QPaintEvent*) override {
        // Only the first paint is recorded. Later paints come once the icon is set and would turn
        // the answer to true.
        if (!painted) iconBefore = !QApplication::windowIcon().isNull();
        painted = true;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

// An object whose own event handling fails, with no guard of the layer around it.
struct Failing : QObject {
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw EConvertError("'25:00' n'est pas une heure correcte");
        return QObject::event(e);
    }
};

} // namespace

TEST(ErrorBackstop, AnErrorEscapingAnyHandlerIsShownAndTheLoopGoesOn) {
    Failing failing;
    BoxAnswer seen;
    // Arranged before the event is sent, because sendEvent delivers at once and the box opens and
    // must be answered inside that call.
    AnswerNextBox("OK", &seen);
    QEvent user(QEvent::User);
    QCoreApplication::sendEvent(&failing, &user);
    CancelBoxAnswers();
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, "'25:00' n'est pas une heure correcte");
    // Posted events still arrive afterwards.
    bool later = false;
    // A queued call runs only when the event loop turns, so its arrival shows that event handling
    // survived the exception.
    QMetaObject::invokeMethod(
        qApp, [&] { later = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(WaitFor([&] { return later; }));
}

TEST(ErrorBackstop, WithoutAnApplicationObjectTheErrorGoesToStandardError) {
    // The global is put back before the checks below, so a failed expectation finds the
    // application object in place again.
    TApplication* app = Application;
    Application = nullptr;
    testing::internal::CaptureStderr();
    SafeCall([] { throw EFOpenError("Ne peut ouvrir le fichier 8dico.dmp"); });
    // An int carries no message, so this one is reported with the general text checked last, while
    // the error above keeps its own.
    SafeCall([] { throw 42; });
    const std::string written = testing::internal::GetCapturedStderr();
    Application = app;
    EXPECT_NE(written.find("Ne peut ouvrir le fichier 8dico.dmp"), std::string::npos) << written;
    EXPECT_NE(written.find("Erreur inconnue"), std::string::npos) << written;
}

TEST(ApplicationIcon, IsMadeAndGivenOnceAWindowHasBeenPainted) {
    const QIcon before = QApplication::windowIcon();
    // Cleared first, so that a null icon means "not given yet" both here and in the window's first
    // paint. The former icon is put back at the end.
    QApplication::setWindowIcon(QIcon());
    int made = 0;
    // SetIcon receives a function, not an icon. The counter shows when it is called and how often.
    Application->SetIcon([&] {
        ++made;
        QPixmap p(16, 16);
        p.fill(Qt::red);
        return QIcon(p);
    });
    Pump();
    EXPECT_EQ(made, 0) << "before any paint";
    Painted w;
    w.resize(40, 30);
    w.show();
    // Waits for the icon and not for the paint, since the icon is made only after a window has
    // been painted.
    ASSERT_TRUE(WaitFor([&] { return made > 0; }));
    EXPECT_TRUE(w.painted);
    EXPECT_FALSE(w.iconBefore);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // Once only, whatever paints next.
    w.update();
    Pump(50);
    EXPECT_EQ(made, 1);
    QApplication::setWindowIcon(before);
}
