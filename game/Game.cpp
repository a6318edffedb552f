#include "game/Game.h"

#include "game/MainWindow.h"
#include "game/ResultDialog.h"
#include "game/ScoresDialog.h"
#include "info/AboutDialog.h"
#include "info/SystemInfoDialog.h"
#include "resources/Pictures.h"

// The one place where the windows meet: what the round tells reaches the
// windows that show it, and what a window asks of another reaches it. No
// window names another.
static void WireGameForms() {
    TRound& round = Form1->Round();
    round.OnNamed = [](TObject*, const QString& name) {
        Form3->SetPlayerName(name);
        Form2->SetPlayerName(name);
    };
    round.OnDrawFrame = [](TObject*, int tile, QChar letter) {
        Form1->ShowDrawFrame(tile, letter);
    };
    round.OnLetterDrawn = [](TObject*, int tile, QChar letter) {
        Form1->ShowLetterDrawn(tile, letter);
    };
    round.OnDrawComplete = [](TObject*) { Form1->StartCountdown(); };
    round.OnClaimOpen = [](TObject*, bool alarm) { Form1->OpenClaim(alarm); };
    round.OnClaimed = [](TObject*, int length) { Form1->OpenWordBox(length); };
    round.OnCheckStarted = [](TObject*) { Form3->Show(); };
    round.OnRefused = [](TObject*, TWordRefusal refusal) {
        // The player's sad face stands behind the message until the faces are set.
        Form3->ShowRefusedFace();
        Form1->TellRefusal(refusal);
    };
    round.OnResult = [](TObject*, const TRoundResult& r) {
        Form1->CloseWordBox();
        Form3->ShowResult(r);
        Form2->ShowScores(r.PlayerScore, r.ComputerScore);
    };
    round.OnNewWord = [](TObject*) {
        Form1->EnableDraw();
        Form3->CloseForNewWord();
        Form1->ClearBoard();
    };

    Form1->OnShowScores = [](TObject*) { Form2->Show(); };
    Form1->OnShowInformation = [](TObject*) { Forme->Show(); };
    Form1->OnShowAbout = [](TObject*) { AboutBox->ShowModal(); };
    Form3->OnNewWord = [](TObject*) { Form1->Round().NewWord(); };
    Form3->OnShowScores = [](TObject*) { Form2->Show(); };
    Form3->OnQuit = [](TObject*) { Form1->AskToQuit(); };
}

void CreateGameForms() {
    LendPicturesToPlatform();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(AboutBox);
    Application->CreateForm(Forme);
    WireGameForms();
}

// Deletes in the reverse of the creation order. Form1 goes last because it owns the round, whose
// handlers reach into Form2 and Form3.
void DestroyGameForms() {
    delete Forme;
    delete AboutBox;
    delete Form3;
    delete Form2;
    delete Form1;
    Application->ForgetMainForm();
}
