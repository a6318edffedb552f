#include <QApplication>

#include "app/CommandLine.h"
#include "game/Game.h"
#include "platform/components/Forms.h"
#include "platform/system/System.h"
#include "resources/Pictures.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;
    InitApplication(argc, argv);
    // The menu entry's name: Wayland shells find the window's launcher and icon by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(LEXIDOR_APP_ID));
    // The smiling face of the menu entry's icon, from the pictures compiled
    // in (reading an image file would load every image-format plugin).
    QApplication::setWindowIcon(Picture("face_smile.xpm").Icon());
    Application->Initialize();
    // The help file's full path, beside the program or in its data folder.
    Application->SetHelpFile(ProgramFileIn(ProgramDir(), QStringLiteral("Lexidor.HLP")));
    CreateGameForms();
    Application->Run();
    DoneApplication();
    return 0;
}
