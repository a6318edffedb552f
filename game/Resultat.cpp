/*
 * Builds the dialog that shows how a round ended, and takes the game back to its draw. The
 * constructor lays out three buttons and a panel holding the title, two columns of labels and the
 * hidden faces; it fills in no result itself. The new-word button and the close box both end in
 * RoundButton2Click, and resetting_ tells FormClose which of the two is under way. The handlers
 * write straight into Form1 and open Form2, so both forms must exist before a button is pressed.
 */
#include "game/Resultat.h"

#include "controls/LetTiles.h"
#include "controls/RoundBtn.h"
#include "countdown/Rebours.h"
#include "game/motpl.h"
#include "game/score.h"
#include "platform/Shortcuts.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(TComponent* AOwner) : TForm(AOwner) {
    Form3 = this;
    DesignDialog("Form3", "LEXIDOR", 14680063, 427, 224);
    Font().Assign(MakeFont(QStringLiteral("MS Sans Serif"), -11, 0, clWindowText));

    // The three buttons share a top of 168 and a height of 50, which puts them just under the
    // panel, whose lower edge is at 8 + 153 = 161.
    auto roundButton = [this](int l, const char* caption, int w, int fontHeight) {
        auto* b = new TRoundButton(this);
        b->SetParent(this);
        b->SetBounds(l, 168, w, 50);
        b->SetCaption(QString::fromLatin1(caption));
        b->SetButtonColor(8454143);
        b->Font().Assign(MakeFont(QStringLiteral("MS Sans Serif"), fontHeight, fsBold, clFuchsia));
        return b;
    };
    RoundButton2 = roundButton(32, "NOUVEAU MOT", 129, -13);
    RoundButton2->OnClick = [this](TObject* s) { RoundButton2Click(s); };
    RoundButton3 = roundButton(183, "SCORES", 61, -11);
    RoundButton3->OnClick = [this](TObject* s) { RoundButton3Click(s); };
    RoundButton1 = roundButton(272, "QUITTER", 129, -13);
    RoundButton1->OnClick = [this](TObject* s) { RoundButton1Click(s); };
    // The keyboard: Enter or N for a new word, S for the scores, Q to quit.
    ClickOnKeys(RoundButton2, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                               QKeySequence(Qt::Key_N), QKeySequence(Qt::ALT | Qt::Key_N)});
    ClickOnKeys(RoundButton3, {QKeySequence(Qt::Key_S), QKeySequence(Qt::ALT | Qt::Key_S)});
    ClickOnKeys(RoundButton1, {QKeySequence(Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_Q)});

    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(17, 8, 393, 153);
    Panel1->SetBevelInner(bvLowered);
    Panel1->SetBevelWidth(2);
    Panel1->SetColor(clSilver);

    // The title; the index is set before the text, so no tile is current.
    LetterTiles1 = new TLetterTiles(this);
    LetterTiles1->SetParent(Panel1);
    LetterTiles1->SetBounds(96, 16, 200, 25);
    LetterTiles1->SetCursor(crNo);
    LetterTiles1->SetColor(16777088);
    LetterTiles1->Font().Assign(MakeFont(QStringLiteral("Arial"), 19, fsBold, clNavy));
    LetterTiles1->SetTileIndex(-1);
    LetterTiles1->SetText("RESULTAT");

    auto label = [this](int l, int t, const TFont& f, const QString& text) {
        auto* lb = new TLabel(this);
        lb->SetParent(Panel1);
        lb->SetBounds(l, t, 0, 0);
        lb->Font().Assign(f);
        lb->SetCaption(text);
        return lb;
    };
    const TFont nameFont =
        MakeFont(QStringLiteral("MS Sans Serif"), -13, fsBold | fsUnderline, clRed);
    const TFont lengthFont = MakeFont(QStringLiteral("MS Sans Serif"), -16, fsBold, clBlue);
    const TFont wordFont =
        MakeFont(QStringLiteral("MS Sans Serif"), -16, fsBold | fsUnderline, clBlue);
    Label5 = label(32, 56, nameFont, QString());
    Label6 = label(192, 56, nameFont, "Ordinateur :");
    Label1 = label(32, 84, lengthFont, "Label1");
    Label2 = label(32, 116, wordFont, "Label2");
    Label3 = label(193, 84, lengthFont, "Label3");
    Label4 = label(193, 120, wordFont, "Label4");

    // Three faces overlap at left 8 and three more at left 336. They are all created hidden, so
    // none appears until other code makes one visible.
    auto face = [this](int l, int size, const char* picture) {
        auto* img = new TImage(this);
        img->SetParent(Panel1);
        img->SetBounds(l, 8, size, size);
        img->SetPicture(QImage(QStringLiteral(":/") + QString::fromLatin1(picture)));
        img->SetVisible(false);
        return img;
    };
    Image1 = face(8, 49, "face_sad.xpm");
    Image2 = face(8, 49, "face_smile.xpm");
    Image5 = face(8, 49, "face_straight.xpm");
    Image3 = face(336, 41, "face_smile.xpm");
    Image4 = face(336, 49, "face_sad.xpm");
    Image6 = face(336, 49, "face_straight.xpm");

    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    // Comes last, so that whatever it sets off finds the controls and handlers in place.
    DoCreate();
}

TForm3::~TForm3() {
    DoDestroy();
    // A newer dialog may have taken over the global; it is cleared only while it still points
    // here.
    if (Form3 == this) Form3 = nullptr;
}

void TForm3::RoundButton2Click(TObject*) {
    Form1->Con->SetEnabled(true);
    Form1->Voy->SetEnabled(true);
    // Close calls FormClose, which returns early while this is set. Without it FormClose would
    // cancel the close and call this method again, without end.
    resetting_ = true;
    Close();
    resetting_ = false;
    Form1->Rebours1->Restore();
    Form1->State.DrawReady = true;
    for (int n = 1; n <= 8; ++n)
        Form1->Tile(n)->SetCaption(QString());
    // The next tile and the letters restart together: a draw beginning at tile 1 must not add to
    // the letters of the last round.
    Form1->State.NextTile = 1;
    Form1->State.Letters.clear();
    Image2->Hide();
    Image1->Hide();
    Image3->Hide();
    Image4->Hide();
}

void TForm3::FormClose(TObject*, TCloseAction& Action) {
    // Action keeps the value it came with, so the close asked for by RoundButton2Click goes
    // through.
    if (resetting_) return;
    // The close box: the same as "NOUVEAU MOT", so the game can go on.
    Action = caNone;
    // The outer close is cancelled by caNone; the window goes away through the second Close, made
    // inside this call with resetting_ set.
    RoundButton2Click(this);
}

void TForm3::RoundButton1Click(TObject*) {
    if (TForm1::ConfirmQuit(Form1->Edit2->Text())) Application->Terminate();
}

void TForm3::RoundButton3Click(TObject*) {
    // Show does not wait for the scores to be closed, and this dialog stays open.
    Form2->Show();
}
