/*
 * Builds the window that sets the player's result beside the computer's, and passes the player's
 * next choice on through events. A check may first bring ShowRefusedFace; ShowResult then fills
 * the labels, picks one face per side and has UpdateSpokenResult compose the spoken text from
 * those same labels. The buttons decide nothing themselves: each raises an event. The close box is
 * turned into a request for a new word, so the window goes away only through CloseForNewWord,
 * which tells FormClose by FResetting to let the close pass.
 */
#include "game/ResultDialog.h"

#include "controls/LetterTiles.h"
#include "controls/RoundButton.h"
#include "platform/components/Accessible.h"
#include "platform/components/Shortcuts.h"
#include "resources/Design.h"
#include "resources/Pictures.h"

TForm3* Form3 = nullptr;

namespace {
// The outcome as a screen reader says it after both sides.
QString OutcomeText(TOutcome outcome) {
    // NoWords leaves the switch for the last return, which also gives a text for a value outside
    // the enumeration.
    switch (outcome) {
    case TOutcome::PlayerAhead:
        return "Vous gagnez.";
    case TOutcome::ComputerAhead:
        return "L'ordinateur gagne.";
    case TOutcome::Tie:
        return "Égalité.";
    case TOutcome::NoWords:
        break;
    }
    return "Aucun mot.";
}
} // namespace

TForm3::TForm3(TComponent* AOwner) : TForm(AOwner) {
    SetGlobalReference(Form3);
    DesignDialog(
        {.Name = "Form3", .Caption = "LEXIDOR", .Color = clResultGround, .ClientSize = {427, 224}});
    Accessible::SetRole(this, QAccessible::Dialog);
    Font().Assign(WindowFont());

    // The three buttons share one row: top 168 and height 50 end at 218, inside the client height
    // of 224.
    auto roundButton = [this](const char* name, int l, const char* caption, int w,
                              const TFont& font) {
        auto* b = Place<TRoundButton>(this, name, l, 168, w, 50);
        b->SetCaption(QString::fromLatin1(caption));
        b->SetButtonColor(clRoundButtonFace);
        b->Font().Assign(font);
        return b;
    };
    const TFont big = SansFont(-13, fsBold, clFuchsia), small = SansFont(-11, fsBold, clFuchsia);
    RoundButton2 = roundButton("RoundButton2", 32, "NOUVEAU MOT", 129, big);
    RoundButton2->OnClick = [this](TObject* s) { RoundButton2Click(s); };
    RoundButton3 = roundButton("RoundButton3", 183, "SCORES", 61, small);
    RoundButton3->OnClick = [this](TObject* s) { RoundButton3Click(s); };
    RoundButton1 = roundButton("RoundButton1", 272, "QUITTER", 129, big);
    RoundButton1->OnClick = [this](TObject* s) { RoundButton1Click(s); };
    // The keyboard: Enter or N for a new word, S for the scores, Q to quit.
    ClickOnKeys(RoundButton2, {ShortCut(VK_RETURN, 0), ShortCut('N', 0), ShortCut('N', ssAlt)});
    ClickOnKeys(RoundButton3, {ShortCut('S', 0), ShortCut('S', ssAlt)});
    ClickOnKeys(RoundButton1, {ShortCut('Q', 0), ShortCut('Q', ssAlt)});

    Panel1 = Place<TPanel>(this, "Panel1", 17, 8, 393, 153);
    Panel1->SetBevelInner(bvLowered);
    Panel1->SetBevelWidth(2);
    Panel1->SetColor(clSilver);

    // The title; the index is set before the text, so no tile is current.
    LetterTiles1 = Place<TLetterTiles>(Panel1, "LetterTiles1", 96, 16, 200, 25);
    LetterTiles1->SetCursor(crNo);
    LetterTiles1->SetColor(clResultTitle);
    LetterTiles1->Font().Assign(ArialFont(19, fsBold, clNavy));
    LetterTiles1->SetTileIndex(-1);
    LetterTiles1->SetText("RESULTAT");
    // Nothing is typed into the title: the window's keys (N, S, Q) stay the window's.
    LetterTiles1->SetTabStop(false);

    auto label = [this](const char* name, int l, int t, const TFont& f, const QString& text) {
        auto* lb = Place<TLabel>(Panel1, name, l, t, 0, 0);
        lb->Font().Assign(f);
        lb->SetCaption(text);
        return lb;
    };
    const TFont nameFont = SansFont(-13, fsBold | fsUnderline, clRed);
    const TFont lengthFont = SansFont(-16, fsBold, clBlue);
    const TFont wordFont = SansFont(-16, fsBold | fsUnderline, clBlue);
    // Empty until SetPlayerName fills it. The captions of Label1 to Label4 below are placeholders
    // too, overwritten by ShowResult.
    Label5 = label("Label5", 32, 56, nameFont, QString());
    Label6 = label("Label6", 192, 56, nameFont, "Ordinateur :");
    Label1 = label("Label1", 32, 84, lengthFont, "Label1");
    Label2 = label("Label2", 32, 116, wordFont, "Label2");
    Label3 = label("Label3", 193, 84, lengthFont, "Label3");
    Label4 = label("Label4", 193, 120, wordFont, "Label4");

    // The faces of one side lie over each other, so each starts hidden and ShowResult reveals one.
    // The spoken name comes from the picture's file name: "face_smile.xpm" gives "Visage
    // souriant", while "face_straight.xpm" matches neither test and gives "Visage neutre".
    auto face = [this](const char* name, int l, int size, const char* picture) {
        auto* img = Place<TImage>(Panel1, name, l, 8, size, size);
        img->SetPicture(Picture(picture));
        const QString p = QString::fromLatin1(picture);
        Accessible::SetName(img, p.contains("smile") ? "Visage souriant"
                                 : p.contains("sad") ? "Visage triste"
                                                     : "Visage neutre");
        img->SetVisible(false);
        return img;
    };
    // Images 1, 2 and 5 are the player's, at the left; 3, 4 and 6 are the computer's, at the
    // right. 336 + 49 = 385 leaves 8 of the panel's 393, the same margin as on the left.
    Image1 = face("Image1", 8, 49, "face_sad.xpm");
    Image2 = face("Image2", 8, 49, "face_smile.xpm");
    Image5 = face("Image5", 8, 49, "face_straight.xpm");
    Image3 = face("Image3", 336, 41, "face_smile.xpm");
    Image4 = face("Image4", 336, 49, "face_sad.xpm");
    Image6 = face("Image6", 336, 49, "face_straight.xpm");

    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    DoCreate();
}

TForm3::~TForm3() {
    DoDestroy();
}

// Changes the label alone. The spoken description takes up the name at the next ShowResult, so the
// name has to be set before it.
void TForm3::SetPlayerName(const QString& name) {
    Label5->SetCaption(name + " :");
}

// Needed because the refusal is told before the result is known; the ShowResult that follows in
// the same check sets all six images again.
void TForm3::ShowRefusedFace() {
    Image1->Show();
    Image2->Hide();
    Image5->Hide();
}

// The labels are written first, since UpdateSpokenResult reads their captions back.
void TForm3::ShowResult(const TRoundResult& result) {
    Label1->SetCaption(LengthText(result.PlayerLength));
    Label2->SetCaption(result.PlayerWord);
    Label3->SetCaption(LengthText(result.ComputerLength));
    Label4->SetCaption(result.ComputerWord);
    // Sad is the fallback of both pickers. When the player is ahead, Smiling and Sad select Image2
    // and Image4; with no words on either side, Image1 and Image4 show.
    auto playerFace = [this](TFace f) {
        return f == TFace::Smiling ? Image2 : f == TFace::Straight ? Image5 : Image1;
    };
    auto computerFace = [this](TFace f) {
        return f == TFace::Smiling ? Image3 : f == TFace::Straight ? Image6 : Image4;
    };
    TImage* const shownPlayer = playerFace(result.Faces.player);
    TImage* const shownComputer = computerFace(result.Faces.computer);
    // Every image is set, not just the two shown, so a face left from a refusal or an earlier
    // round disappears.
    for (TImage* img : {Image1, Image2, Image5, Image3, Image4, Image6})
        img->SetVisible(img == shownPlayer || img == shownComputer);
    UpdateSpokenResult(result.Outcome);
}

void TForm3::UpdateSpokenResult(TOutcome outcome) {
    auto side = [](const TLabel* name, const TLabel* length, const TLabel* word) {
        // The name label already ends in a colon, and simplified() reduces the double space of
        // LengthText to one: "5  lettres" is read as "Ordinateur : 5 lettres". An empty word, as
        // after a refusal, adds no comma.
        QString s = name->Caption() + " " + length->Caption().simplified();
        if (!word->Caption().isEmpty()) s += ", " + word->Caption();
        return s + ".";
    };
    Accessible::SetDescription(this, side(Label5, Label1, Label2) + " " +
                                         side(Label6, Label3, Label4) + " " + OutcomeText(outcome));
}

// Does not hide the window; that waits for a call to CloseForNewWord.
void TForm3::RoundButton2Click(TObject*) {
    Raise(OnNewWord, this);
}

// FResetting is true only around Close, and relies on FormClose running within that call. Without
// it FormClose would cancel the close and raise OnNewWord again.
void TForm3::CloseForNewWord() {
    FResetting = true;
    Close();
    FResetting = false;
    // Image5 and Image6 keep their state here until the next ShowResult.
    Image2->Hide();
    Image1->Hide();
    Image3->Hide();
    Image4->Hide();
}

// While CloseForNewWord is closing, Action is left as it came and the close goes through.
// Otherwise the close is cancelled before the event is raised, so a CloseForNewWord called from
// the event's handler is what hides the window.
void TForm3::FormClose(TObject*, TCloseAction& Action) {
    if (FResetting) return;
    // The close box: the same as "NOUVEAU MOT", so the game can go on.
    Action = caNone;
    RoundButton2Click(this);
}

void TForm3::RoundButton1Click(TObject*) {
    Raise(OnQuit, this);
}

void TForm3::RoundButton3Click(TObject*) {
    Raise(OnShowScores, this);
}
