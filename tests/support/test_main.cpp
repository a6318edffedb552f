// Every test program runs with the real application object, so that errors
// escaping handlers reach the default error handler as in the game.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QtGlobal>

#include "platform/components/Forms.h"
#include "platform/sound/Sound.h"
#include "resources/Pictures.h"

namespace {
// The offscreen platform warns about every window raised; that says nothing.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (msg.startsWith("This plugin does not support")) return;
    if (type == QtFatalMsg) abort();
    fprintf(stderr, "%s\n", qPrintable(msg));
}
// The tests run inside the application's own event loop, as the game's
// handlers do, so that Qt behaves as in the running program: it asks to leave
// the loop only while the loop runs. Every such request (QEvent::Quit, as
// posted when Qt decides the last window is gone) fails the test that caused
// it; it is swallowed so that the run goes on and reports every such test.
class QuitWatcher : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != QCoreApplication::instance() || e->type() != QEvent::Quit) return false;
        ADD_FAILURE() << "something asked Qt to end the event loop; the running program would "
                         "have quit here";
        return true; // the run goes on, to report every test that does it
    }
};
} // namespace

int main(int argc, char** argv) {
    LendPicturesToPlatform();
    qInstallMessageHandler(QuietHandler);
    InitApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QuitWatcher watcher;
    QCoreApplication::instance()->installEventFilter(&watcher);
    int status = 1;
    QTimer::singleShot(0, [&status, &watcher] {
        status = RUN_ALL_TESTS();
        QCoreApplication::instance()->removeEventFilter(&watcher);
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    ExitProgram(status);
}
