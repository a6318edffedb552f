#include <QApplication>
#include <QIcon>

#include "app/CommandLine.h"
#include "game/Game.h"
#include "platform/Forms.h"
#include "platform/System.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;
    InitApplication(argc, argv);
    // The menu entry's name: Wayland shells find the window's launcher and icon by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(LEXIDOR_APP_ID));
    QIcon icon;
    for (const char* size : {"32x32", "64x64", "256x256"})
        icon.addFile(QStringLiteral(":/window-icon/%1/lexidor.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);
    Application->Initialize();
    // The help file's full path, beside the program or in its data folder.
    Application->SetHelpFile(ProgramFileIn(ProgramDir(), QStringLiteral("Lexidor.HLP")));
    CreateGameForms();
    Application->Run();
    DoneApplication();
    return 0;
}
