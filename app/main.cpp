#include "game/Game.h"
#include "platform/Forms.h"
#include "platform/System.h"

int main(int argc, char** argv) {
    InitApplication(argc, argv);
    Application->Initialize();
    // The help file's full path, beside the program wherever it was put.
    Application->SetHelpFile(ExtractFilePath(ProgramFilePath()) + "Lexidor.HLP");
    CreateGameForms();
    Application->Run();
    DoneApplication();
    return 0;
}
