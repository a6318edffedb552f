#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>

#include "platform/Forms.h"
#include "platform/HelpViewer.h"
#include "platform/Language.h"
#include "platform/Hints.h"
#include "platform/SysUtils.h"

TApplication* Application = nullptr;

void InitApplication(int& argc, char** argv) {
    if (!QApplication::instance()) new QApplication(argc, argv);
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

void TApplication::HandleException(const std::exception& e) {
    if (auto* ex = dynamic_cast<const Exception*>(&e))
        ShowException(ex->Message());
    else
        ShowException(QString::fromLocal8Bit(e.what()));
}

void TApplication::ShowException(const QString& text) {
    // An error raised while one is being shown is not shown again.
    if (showingError_) return;
    showingError_ = true;
    QMessageBox box(QMessageBox::Critical, title_, text, QMessageBox::Ok);
    box.setAccessibleName(text);
    box.exec();
    showingError_ = false;
}

void SafeCall(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        if (Application) Application->HandleException(e);
    } catch (...) {
        if (Application) Application->ShowException(QStringLiteral("Erreur inconnue"));
    }
}
