// The yardstick of the start-up and idle benches: the least a Qt Widgets
// program does to show one window of the main window's size and title. With
// --text it also shows one line of text, which is all it takes to bring in the
// font machinery (fontconfig, the font database, a face) that any window with
// words needs: the floor under the game. With --scroll a line of text moves
// through a band of the main window's banner at the banner's rate (3 pixels
// every 20 ms) and wraps as it does: the floor under the idle game.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class Band : public QWidget {
  public:
    explicit Band(QWidget* parent) : QWidget(parent) {
        setGeometry(208, 40, 113, 10);
        QFont f = font();
        f.setPixelSize(11);
        setFont(f);
        FTimer.setInterval(20);
        connect(&FTimer, &QTimer::timeout, this, [this] {
            FX -= 3;
            if (FX < -fontMetrics().horizontalAdvance(FText)) FX = width();
            update();
        });
        FTimer.start();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Qt::blue);
        p.drawText(FX, fontMetrics().ascent(), FText);
    }

  private:
    QTimer FTimer;
    QString FText = QStringLiteral("LEXIDOR 2.5");
    int FX = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("LEXIDOR 2.5"));
    window.setFixedSize(573, 385);
    if (app.arguments().contains(QStringLiteral("--text")))
        (new QLabel(QStringLiteral("LEXIDOR 2.5"), &window))->move(16, 16);
    if (app.arguments().contains(QStringLiteral("--scroll"))) new Band(&window);
    window.show();
    return app.exec();
}
