/*
 * Shows both running scores in a small window and keeps its spoken description in step with them.
 * The captions are the only store: SetPlayerName and ShowScores each write theirs, then have
 * UpdateSpokenScores rebuild the whole sentence, so they may be called in either order.
 */
#include "game/ScoresDialog.h"

#include "platform/components/Accessible.h"
#include "resources/Design.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner) {
    SetGlobalReference(Form2);
    DesignDialog(
        {.Name = "Form2", .Caption = "LEXIDOR", .Color = clScoresGround, .ClientSize = {276, 186}});
    Accessible::SetRole(this, QAccessible::Dialog);
    Font().Assign(SansFont(-13, fsBold, clBlack));

    GroupBox1 = Place<TGroupBox>(this, "GroupBox1", 18, 8, 241, 137);
    GroupBox1->SetCaption("SCORES");
    GroupBox1->Font().Assign(SansFont(-13, fsBold | fsUnderline, clNavy));

    auto scorePanel = [this](const char* name, int top) {
        auto* p = Place<TPanel>(GroupBox1, name, 16, top, 81, 33);
        p->SetBevelInner(bvLowered);
        p->SetBevelWidth(2);
        p->SetColor(clBlack);
        p->Font().Assign(SerifFont(-27, fsBold, clRed));
        p->SetCaption("0");
        return p;
    };
    // A centred label needs a fixed width to be centred in, so autosize is on only for the other
    // one.
    auto nameLabel = [this](const char* name, int top, int width, const QString& text,
                            bool centred) {
        auto* l = Place<TLabel>(GroupBox1, name, 104, top, width, 16);
        l->SetAutoSize(!centred);
        l->SetBounds(104, top, width, 16);
        if (centred) l->SetAlignment(taCenter);
        l->Font().Assign(SansFont(-13, fsBold | fsUnderline, clBlue));
        l->SetCaption(text);
        return l;
    };
    // Each label's top lies 9 below its panel's, 24 to 33 and 88 to 97, which centres its 16
    // pixels on the panel's 33.
    Panel8 = scorePanel("Panel8", 24);
    Label1 = nameLabel("Label1", 33, 105, QString(), true);
    Panel7 = scorePanel("Panel7", 88);
    Label2 = nameLabel("Label2", 97, 77, " Ordinateur", false);

    BitBtn1 = PlaceOkButton(80, 152, 75, 25);
    BitBtn1->SetName("BitBtn1");
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    DoCreate();
}

TForm2::~TForm2() {
    DoDestroy();
}

void TForm2::SetPlayerName(const QString& name) {
    Label1->SetCaption(name);
    UpdateSpokenScores();
}

// Panel8, the upper one, is the player's and Panel7 the computer's; swapping them would credit the
// wrong side on screen and in speech.
void TForm2::ShowScores(int playerScore, int computerScore) {
    Panel7->SetCaption(QString::number(computerScore));
    Panel8->SetCaption(QString::number(playerScore));
    UpdateSpokenScores();
}

// Label2's caption starts with a space, hence trimmed(): a computer score of 3 is read as
// "Ordinateur : 3.".
void TForm2::UpdateSpokenScores() {
    // Read whole as the window opens: each name with its score.
    Accessible::SetDescription(this, GroupBox1->Caption() + ". " + Label1->Caption() + " : " +
                                         Panel8->Caption() + ". " + Label2->Caption().trimmed() +
                                         " : " + Panel7->Caption() + ".");
}

void TForm2::BitBtn1Click(TObject*) {
    Close();
}
