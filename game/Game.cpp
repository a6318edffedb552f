#include "game/Game.h"

#include <QtGlobal>

#include "game/MainWindow.h"
#include "game/ResultDialog.h"
#include "game/ScoresDialog.h"
#include "info/AboutDialog.h"
#include "info/SystemInfoDialog.h"

// The pictures are compiled into the game library, which the linker would
// otherwise leave out.
static void LoadPictures() {
    Q_INIT_RESOURCE(lexidor);
}

void CreateGameForms() {
    LoadPictures();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(AboutBox);
    Application->CreateForm(Forme);
}

void DestroyGameForms() {
    delete Forme;
    delete AboutBox;
    delete Form3;
    delete Form2;
    delete Form1;
    Application->ForgetMainForm();
}
