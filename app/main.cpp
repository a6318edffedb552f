#include "app/CommandLine.h"
#include "game/Game.h"
#include "platform/Forms.h"
#include "platform/System.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;
    InitApplication(argc, argv);
    Application->Initialize();
    // The help file's full path, beside the program or in its data folder.
    Application->SetHelpFile(ProgramFileIn(ProgramDir(), QStringLiteral("Lexidor.HLP")));
    CreateGameForms();
    Application->Run();
    DoneApplication();
    return 0;
}
