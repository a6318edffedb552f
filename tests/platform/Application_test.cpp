// The application's one backstop for errors that escape any handler.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "platform/components/Forms.h"
#include "platform/system/SysUtils.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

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
    AnswerNextBox("OK", &seen);
    QEvent user(QEvent::User);
    QCoreApplication::sendEvent(&failing, &user);
    CancelBoxAnswers();
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, "'25:00' n'est pas une heure correcte");
    // Posted events still arrive afterwards.
    bool later = false;
    QMetaObject::invokeMethod(
        qApp, [&] { later = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(WaitFor([&] { return later; }));
}

TEST(ErrorBackstop, WithoutAnApplicationObjectTheErrorGoesToStandardError) {
    TApplication* app = Application;
    Application = nullptr;
    testing::internal::CaptureStderr();
    SafeCall([] { throw EFOpenError("Ne peut ouvrir le fichier 8dico.dmp"); });
    SafeCall([] { throw 42; });
    const std::string written = testing::internal::GetCapturedStderr();
    Application = app;
    EXPECT_NE(written.find("Ne peut ouvrir le fichier 8dico.dmp"), std::string::npos) << written;
    EXPECT_NE(written.find("Erreur inconnue"), std::string::npos) << written;
}
