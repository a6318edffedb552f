// The application object of platform/components/Forms.h.
#include "platform/components/Forms.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QMetaObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/components/Accessible.h"
#include "platform/components/Dialogs.h"
#include "platform/components/Hints.h"
#include "platform/system/HelpViewer.h"
#include "platform/system/Language.h"
#include "platform/system/WindowSystem.h"

TApplication* Application = nullptr;

namespace {

// The program's Qt application: the one backstop for an error that escapes
// any handler, and the router that tells controls whose key is travelling.
class TQtApplication : public QApplication {
  public:
    TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* e) override {
        bool result = false;
        const bool key = receiver && receiver->isWidgetType() &&
                         (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease);
        std::optional<TKeyDelivery> delivery;
        if (key) delivery.emplace(receiver);
        SafeCall([&] { result = QApplication::notify(receiver, e); });
        return result;
    }
};

// Qt ends the process with abort() (and a core dump) when it can't reach a
// display. A game without a screen is the user's situation, not a crash: say
// so in French and leave with a failure status.
void NoDisplayHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type != QtFatalMsg) return;
    const QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr,
                 "LEXIDOR ne peut pas s'afficher : aucun écran n'est joignable (DISPLAY=%s).\n"
                 "Lancez le jeu depuis une session graphique.\n",
                 display.isEmpty() ? "non défini" : display.constData());
    std::fflush(stderr);
    std::_Exit(2);
}

// Gives the windows their icon once the first paint of any window has been
// done, or when a second has passed without one (a window shown minimised).
class TIconAfterFirstPaint : public QObject {
  public:
    // The application's child: gone with it if no paint ever came.
    explicit TIconAfterFirstPaint(std::function<QIcon()> make)
        : QObject(qApp), FMake(std::move(make)) {
        qApp->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { Give(); });
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            // Queued: the paint under way ends first.
            QMetaObject::invokeMethod(
                this, [this] { Give(); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void Give() {
        if (!FMake) return;
        qApp->removeEventFilter(this);
        QApplication::setWindowIcon(FMake());
        FMake = nullptr;
        deleteLater();
    }

    std::function<QIcon()> FMake;
};

} // namespace

void InitApplication(int& argc, char** argv) {
    if (!QApplication::instance()) {
        WindowSystem::PrepareConnection();
        const QtMessageHandler previous = qInstallMessageHandler(NoDisplayHandler);
        new TQtApplication(argc, argv);
        qInstallMessageHandler(previous);
    }
    // The program ends when the main form closes or Terminate is called; the
    // closing of a message box, of the help window or of a dialog never ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the first control is made: the controls' interfaces are the program's own.
    Accessible::Install();
    if (!Application) {
        InstallFrenchTranslations();
        Application = new TApplication;
        SetErrorHandler([](const QString& text) {
            if (!Application) return false;
            Application->ShowException(text);
            return true;
        });
        StartHints({[] { return Application ? Application->HintPause() : 0; },
                    [] { return Application ? Application->HintWindow() : nullptr; }});
        Application->SetShowHint(true);
    }
}

void DoneApplication() {
    StopHints();
    delete Application;
    delete QApplication::instance();
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::SetIcon(std::function<QIcon()> make) {
    new TIconAfterFirstPaint(std::move(make));
}

void TApplication::Run() {
    if (FMainForm) FMainForm->Show();
    FRunning = true;
    if (!FTerminated) QApplication::exec();
    FRunning = false;
    FTerminated = true;
}

bool TApplication::HelpCommand(int command, int) {
    if (command != HELP_CONTENTS) return false;
    return ShowHelpContents(FHelpFile);
}

void TApplication::ProcessMessages() {
    QApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate() {
    FTerminated = true;
    // Posted, so that the handler that asked runs to its end first.
    if (FRunning)
        QMetaObject::invokeMethod(
            qApp, [] { QApplication::exit(0); }, Qt::QueuedConnection);
}

void TApplication::HandleException(const std::exception& e) {
    ShowException(ErrorText(e));
}

void TApplication::ShowException(const QString& text) {
    // An error raised while one is being shown is not shown again.
    if (FShowingError) return;
    FShowingError = true;
    QMessageBox box(QMessageBox::Critical, FTitle, QString(), QMessageBox::Ok);
    // An error's text may quote a path or a file's bytes: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageBoxText(text));
    box.setWindowModality(Qt::ApplicationModal);
    ShowBoxOverOpener(box, text);
    FShowingError = false;
}

void TApplication::SetMainForm(TForm* form) {
    FMainForm = form;
    // Dialogs are placed and opened over the main form when no other window
    // of the program is in front.
    WindowSystem::SetMainWindow(form);
}

// ---- The application's hint settings

void TApplication::SetShowHint(bool v) {
    if (v == FShowHint) return;
    FShowHint = v;
    if (v) {
        FHintWindow = HintWindowClass(this);
        FHintWindow->SetColor(FHintColor);
    } else {
        CancelHint();
        delete FHintWindow;
        FHintWindow = nullptr;
    }
}

void TApplication::SetHintColor(TColor c) {
    FHintColor = c;
    if (FHintWindow) FHintWindow->SetColor(c);
}

void TApplication::CancelHint() {
    CancelHints();
}
