#include "game/Game.h"

#include "game/MainWindow.h"
#include "game/ResultDialog.h"
#include "game/ScoresDialog.h"
#include "info/AboutDialog.h"
#include "info/SystemInfoDialog.h"
#include "resources/Pictures.h"

void CreateGameForms() {
    LendPicturesToPlatform();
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
