#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "IconPixels.h"

#include "app/CommandLine.h"
#include "game/Game.h"
#include "platform/components/Forms.h"
#include "platform/sound/Sound.h"
#include "platform/system/System.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;
    InitApplication(argc, argv);
    // The menu entry's name: Wayland shells find the window's launcher and icon by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(LEXIDOR_APP_ID));
    Application->Initialize();
    // The menu entry's icon, at each of its sizes, from its pixels compiled
    // in (reading an image file would load every image-format plugin).
    Application->SetIcon([] {
        QIcon icon;
        for (const IconPixels::TIcon& i : IconPixels::kIcons)
            icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(i.argb),
                                                     i.width, i.height, QImage::Format_ARGB32)));
        return icon;
    });
    // The help file's full path, beside the program or in its data folder.
    Application->SetHelpFile(ProgramFileIn(ProgramDir(), QStringLiteral("Lexidor.HLP")));
    CreateGameForms();
    Application->Run();
    DoneApplication();
    ExitProgram(0);
}
