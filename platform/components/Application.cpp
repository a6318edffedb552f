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

// The variables that name the display each of Qt's window-system plug-ins
// looks for.
QByteArray DisplayVariable(const QString& platform) {
    return platform.startsWith(QLatin1String("wayland")) ? QByteArrayLiteral("WAYLAND_DISPLAY")
                                                         : QByteArrayLiteral("DISPLAY");
}

QByteArray DisplayNamed(const QByteArray& variable) {
    const QByteArray value = qgetenv(variable.constData());
    return variable + '=' + (value.isEmpty() ? QByteArrayLiteral("non défini") : value);
}

// The plug-ins Qt could not start, as its warnings name them in turn.
QStringList g_failedPlatforms;

// Qt ends the process with abort() (and a core dump) when it can't reach a
// display. A game without a screen is the user's situation, not a crash: say
// so in French, naming the variable of each window system that was tried, and
// leave with a failure status. Qt's own advice to reinstall the program would
// mislead: only its account of what failed is kept.
void NoDisplayHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    static const QString notLoaded = QStringLiteral("Could not load the Qt platform plugin \"");
    if (message.startsWith(notLoaded)) {
        g_failedPlatforms << message.mid(notLoaded.size()).section(QLatin1Char('"'), 0, 0);
        return;
    }
    if (type != QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    QStringList tried = g_failedPlatforms;
    if (tried.isEmpty())
        tried = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM")).split(QLatin1Char(';'));
    QByteArrayList named;
    for (const QString& platform : tried) {
        const QByteArray n = DisplayNamed(DisplayVariable(platform.trimmed()));
        if (!named.contains(n)) named << n;
    }
    std::fprintf(stderr,
                 "LEXIDOR ne peut pas s'afficher : aucun écran n'est joignable (%s).\n"
                 "Lancez le jeu depuis une session graphique.\n",
                 named.join(", ").constData());
    std::fflush(stderr);
    std::_Exit(kNoDisplayStatus);
}

// While the game runs, Qt ends it with status 1 and an English line when the X
// server or the Wayland compositor goes away. The game says it in French and
// ends with its own status for a lost display; every other message goes on
// to Qt's own handler.
QtMessageHandler g_qtHandler = nullptr;

void LostDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool lost = message.startsWith(QLatin1String("The X11 connection broke")) ||
                      message.startsWith(QLatin1String("The Wayland connection broke")) ||
                      message.startsWith(QLatin1String("The Wayland connection experienced"));
    if (!lost || type == QtFatalMsg) {
        if (g_qtHandler)
            g_qtHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    const QByteArray variable = DisplayVariable(QGuiApplication::platformName());
    std::fprintf(stderr,
                 "LEXIDOR s'arrête : la connexion à l'écran est perdue (%s) ; %s.\n",
                 DisplayNamed(variable).constData(),
                 variable == "DISPLAY" ? "le serveur X s'est sans doute arrêté"
                                       : "le compositeur Wayland s'est sans doute arrêté");
    std::fflush(stderr);
    // The windows and the connection are gone: nothing can be ended in order.
    std::_Exit(kLostDisplayStatus);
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
        g_qtHandler = qInstallMessageHandler(NoDisplayHandler);
        new TQtApplication(argc, argv);
        qInstallMessageHandler(LostDisplayHandler);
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
    // The windows still shown hide before they go, each once its last
    // picture is shown, as when it closes.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        WindowSystem::SettleBeforeHide(w);
        w->hide();
    }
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
    TMessageBox box(QMessageBox::Critical, FTitle, QString(), QMessageBox::Ok);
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
