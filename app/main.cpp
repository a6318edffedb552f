#include "game/Game.h"
#include "platform/Forms.h"

int main(int argc, char** argv) {
    InitApplication(argc, argv);
    Application->Initialize();
    Application->SetHelpFile(QStringLiteral(LEXIDOR_HELP_PATH));
    CreateGameForms();
    Application->Run();
    DoneApplication();
    return 0;
}
