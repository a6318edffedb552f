#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/HelpViewer.h"
#include "platform/Hints.h"
#include "platform/Language.h"
#include "platform/SysUtils.h"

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

} // namespace

void InitApplication(int& argc, char** argv) {
    if (!QApplication::instance()) {
        const QtMessageHandler previous = qInstallMessageHandler(NoDisplayHandler);
        new TQtApplication(argc, argv);
        qInstallMessageHandler(previous);
    }
    // The program ends when the main form closes or Terminate is called; the
    // closing of a message box, of the help window or of a dialog never ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!Application) {
        InstallFrenchTranslations();
        Application = new TApplication;
        StartHints();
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

void TApplication::Run() {
    if (mainForm_) mainForm_->Show();
    running_ = true;
    if (!terminated_) QApplication::exec();
    running_ = false;
    terminated_ = true;
}

bool TApplication::HelpCommand(int command, int) {
    if (command != HELP_CONTENTS) return false;
    return ShowHelpContents(helpFile_);
}

void TApplication::ProcessMessages() {
    QApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate() {
    terminated_ = true;
    // Posted, so that the handler that asked runs to its end first.
    if (running_)
        QMetaObject::invokeMethod(
            qApp, [] { QApplication::exit(0); }, Qt::QueuedConnection);
}

namespace {
// The error's own text: the program's French message, or what the library said.
QString ErrorText(const std::exception& e) {
    if (auto* ex = dynamic_cast<const Exception*>(&e)) return ex->Message();
    return QString::fromLocal8Bit(e.what());
}
} // namespace

void TApplication::HandleException(const std::exception& e) {
    ShowException(ErrorText(e));
}

void TApplication::ShowException(const QString& text) {
    // An error raised while one is being shown is not shown again.
    if (showingError_) return;
    showingError_ = true;
    QMessageBox box(QMessageBox::Critical, title_, QString(), QMessageBox::Ok);
    // An error's text may quote a path or a file's bytes: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageBoxText(text));
    box.setAccessibleName(text);
    box.setWindowModality(Qt::ApplicationModal);
    ShowBoxOverOpener(box);
    showingError_ = false;
}

namespace {
// Without an application object there is no one to show an error to: it is
// written on standard error rather than lost.
void ReportOnStandardError(const QString& text) {
    std::fprintf(stderr, "Lexidor: %s\n", qPrintable(text));
}
} // namespace

void SafeCall(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        if (Application)
            Application->HandleException(e);
        else
            ReportOnStandardError(ErrorText(e));
    } catch (...) {
        const QString text = QStringLiteral("Erreur inconnue");
        if (Application)
            Application->ShowException(text);
        else
            ReportOnStandardError(text);
    }
}
