// The yardstick of the start-up bench: the least a Qt Widgets program does to
// show one window of the main window's size and title. With --text it also
// shows one line of text, which is all it takes to bring in the font
// machinery (fontconfig, the font database, a face) that any window with
// words needs: the floor under the game.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("LEXIDOR 2.5"));
    window.setFixedSize(573, 385);
    if (app.arguments().contains(QStringLiteral("--text")))
        (new QLabel(QStringLiteral("LEXIDOR 2.5"), &window))->move(16, 16);
    window.show();
    return app.exec();
}
