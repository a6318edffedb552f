// Every test program runs with the real application object, so that errors
// escaping handlers reach the default error handler as in the game.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/Forms.h"

namespace {
// The offscreen platform warns about every window raised; that says nothing.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (msg.startsWith("This plugin does not support")) return;
    if (type == QtFatalMsg) abort();
    fprintf(stderr, "%s\n", qPrintable(msg));
}
} // namespace

static void LoadPictures() {
    Q_INIT_RESOURCE(lexidor);
}

int main(int argc, char** argv) {
    LoadPictures();
    qInstallMessageHandler(QuietHandler);
    InitApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
