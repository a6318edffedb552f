#include "game/MainWindow.h"

#include "controls/BalloonHint.h"
#include "controls/GradientPainter.h"
#include "controls/RoundButton.h"
#include "controls/ScrollingLabel.h"
#include "countdown/AlarmPlayer.h"
#include "countdown/CountdownLabel.h"
#include "game/GameNumbers.h"
#include "platform/components/Accessible.h"
#include "platform/components/Dialogs.h"
#include "platform/components/Shortcuts.h"
#include "resources/Design.h"
#include "resources/Pictures.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
    SetGlobalReference(Form1);
    BuildDesign();
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnPaint = [this](TObject* s) { FormPaint(s); };
    OnDestroy = [this](TObject* s) { FormDestroy(s); };
    DoCreate();
}

TForm1::~TForm1() {
    DoDestroy();
}

void TForm1::BuildDesign() {
    DesignDialog(
        {.Name = "Form1", .Caption = "LEXIDOR 2.5", .Color = clSilver, .ClientSize = {573, 385}});
    Font().Assign(WindowFont());

    // Top band: the eight tiles.
    Paneau = Place<TPanel>(this, "Paneau", 0, 0, 573, 105);
    Paneau->SetAlign(alTop);
    Paneau->SetBevelInner(bvLowered);
    Paneau->SetBevelWidth(2);
    Paneau->SetColor(clLetterBand);
    const int tileLefts[kTiles] = {16, 85, 154, 224, 296, 368, 440, 508};
    TPanel** tiles[kTiles] = {&Pl1, &Pl2, &Pl3, &Pl4, &Pl5, &Pl6, &Pl7, &Pl8};
    for (int i = 0; i < kTiles; ++i) {
        TPanel* p =
            Place<TPanel>(Paneau, QStringLiteral("Pl%1").arg(i + 1), tileLefts[i], 16, 50, 50);
        p->SetBevelInner(bvLowered);
        p->SetBevelWidth(3);
        p->SetColor(clTile);
        p->Font().Assign(SansFont(-19, fsBold, clBlack));
        p->SetCaption(p->Name());
        *tiles[i] = p;
    }
    Label3 = Place<TLabel>(Paneau, "Label3", 166, 72, 240, 24);
    Label3->Font().Assign(SerifFont(-21, fsBold, clBlue));
    Label3->SetCaption(QStringLiteral("CHOISISSEZ %1 LETTRES").arg(kTiles));
    Label3->SetVisible(false);

    // Middle area.
    Voy = Place<TRoundButton>(this, "Voy", 160, 160, 95, 50);
    Voy->SetCaption("VOYELLE");
    Voy->SetButtonColor(clRoundButtonFace);
    Voy->Font().Assign(PosterFont(-13, 0, clBlue));
    Voy->OnClick = [this](TObject* s) { VoyClick(s); };
    Con = Place<TRoundButton>(this, "Con", 329, 159, 95, 50);
    Con->SetCaption("CONSONNE");
    Con->SetButtonColor(clRoundButtonFace);
    Con->Font().Assign(PosterFont(-13, 0, clBlue));
    Con->OnClick = [this](TObject* s) { ConClick(s); };
    Bt2 = Place<TRoundButton>(this, "Bt2", 230, 272, 113, 50);
    Bt2->SetCaption("VALIDEZ");
    Bt2->SetButtonColor(clBtnFace);
    Bt2->Font().Assign(SansFont(-13, fsBold, clFuchsia));
    Bt2->SetVisible(false);
    Bt2->OnClick = [this](TObject* s) { Bt2Click(s); };

    // The title in fuchsia over a white copy three pixels to its right.
    Label1 = Place<TLabel>(this, "Label1", 439, 288, 121, 27);
    Label1->Font().Assign(HandwritingFont(-21, fsBold | fsItalic, clWhite));
    Label1->SetTransparent(true);
    Label1->SetCaption("LEXIDOR");
    Label4 = Place<TLabel>(this, "Label4", 436, 288, 121, 27);
    Label4->Font().Assign(HandwritingFont(-21, fsBold | fsItalic, clFuchsia));
    Label4->SetTransparent(true);
    Label4->SetCaption("LEXIDOR");

    ListBox1 = Place<TListBox>(this, "ListBox1", 16, 120, 33, 33);
    ListBox1->SetVisible(false);

    // The name panel.
    Panel2 = Place<TPanel>(this, "Panel2", 130, 124, 313, 137);
    Panel2->SetBevelInner(bvLowered);
    Panel2->SetBevelWidth(3);
    Panel2->SetColor(clNamePanel);
    Label2 = Place<TLabel>(Panel2, "Label2", 40, 16, 234, 16);
    Label2->Font().Assign(SansFont(-13, fsBold | fsUnderline, clBlue));
    Label2->SetCaption("Saisissez votre prénom et validez");
    Edit2 = Place<TEdit>(Panel2, "Edit2", 88, 56, 137, 28);
    Edit2->SetColor(clEditGround);
    Edit2->Font().Assign(SansFont(-16, fsBold, clBlue));
    Edit2->SetHint("Votre prénom");
    Edit2->OnChange = [this](TObject* s) { Edit2Change(s); };
    Edit2->OnKeyPress = [this](TObject* s, QChar& k) { Edit2KeyPress(s, k); };
    BitBtn1 = Place<TBitBtn>(Panel2, "BitBtn1", 119, 96, 75, 25);
    BitBtn1->SetCaption("VALIDEZ");
    BitBtn1->SetDefault(true);
    BitBtn1->Font().Assign(SansFont(-13, fsBold, clFuchsia));
    BitBtn1->SetEnabled(false);
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };

    // The word box.
    gb1 = Place<TGroupBox>(this, "gb1", 125, 116, 313, 129);
    gb1->SetCaption("écrivez votre mot sans accentuations");
    gb1->SetColor(clClaimGround);
    gb1->Font().Assign(SansFont(-13, fsBold, clBlue));
    gb1->SetVisible(false);
    Edit1 = Place<TEdit>(gb1, "Edit1", 100, 24, 113, 24);
    Edit1->SetCharCase(ecUpperCase);
    Edit1->Font().Assign(SansFont(-13, fsBold, clBlack));
    BitBtn2 = Place<TBitBtn>(gb1, "BitBtn2", 104, 88, 105, 33);
    BitBtn2->SetCaption("VALIDEZ");
    BitBtn2->SetGlyph(Picture("tick.xpm"));
    BitBtn2->SetDefault(true);
    BitBtn2->Font().Assign(SansFont(-13, fsBold, clFuchsia));
    BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };

    // The claim.
    rg1 = Place<TRadioGroup>(this, "rg1", 101, 110, 372, 163);
    rg1->SetCaption("Qu'avez-vous trouvé ?");
    rg1->SetColor(clClaimGround);
    rg1->Font().Assign(SansFont(-13, fsBold, clBlue));
    rg1->SetColumns(2);
    QStringList lengths;
    for (int n = kShortestWord; n <= kTiles; ++n)
        lengths << QStringLiteral("Mot de %1 lettres").arg(n);
    rg1->SetItems(lengths);
    rg1->SetVisible(false);

    // The keyboard: V and C draw a vowel or a consonant; Enter on the claim
    // validates it as VALIDEZ does.
    ClickOnKeys(Voy, {ShortCut('V', 0), ShortCut('V', ssAlt)});
    ClickOnKeys(Con, {ShortCut('C', 0), ShortCut('C', ssAlt)});
    rg1->OnKeyDown = [this](TObject*, unsigned short& Key, TShiftState) {
        if (Key == VK_RETURN && ReachableByClick(Bt2)) {
            Key = 0;
            Bt2->Click();
        }
    };

    // Bottom bar.
    base = Place<TPanel>(this, "base", 0, 328, 573, 57);
    base->SetAlign(alBottom);
    base->SetBevelInner(bvLowered);
    auto toolButton = [this](const char* name, int left, const QString& hint, const char* picture) {
        auto* b = Place<TOfficeButton>(base, name, left, 6, 50, 45);
        b->SetHint(hint);
        b->SetShowHint(true);
        b->SetMonoDisplay(true);
        b->SetPopupMark(true);
        b->SetShowBevel(true);
        if (picture) b->SetGlyph(Picture(picture));
        return b;
    };
    OfficeButton1 = toolButton("OfficeButton1", 8, "Votre score", "scores.xpm");
    OfficeButton1->SetCaption("SCORES");
    OfficeButton1->OnClick = [this](TObject* s) { OfficeButton1Click(s); };
    OfficeButton6 = toolButton("OfficeButton6", 110, "Quitter LEXIDOR", "quit_smile.xpm");
    OfficeButton6->SetDisabledGlyph(Picture("quit_sad.xpm"));
    OfficeButton6->SetEnabled(false);
    OfficeButton6->OnClick = [this](TObject* s) { OfficeButton6Click(s); };

    Panel1 = Place<TPanel>(base, "Panel1", 215, 8, 99, 25);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetBevelWidth(2);
    Panel1->SetBorderStyle(bsSingle);
    Rebours1 = Place<TRebours>(Panel1, "Rebours1", 0, -3, 96, 28);
    Rebours1->SetAlignment(taCenter);
    Rebours1->SetAutoSize(false);
    Rebours1->SetColor(clBlack);
    Rebours1->Font().Assign(ArialFont(-19, fsBold, clLime));
    Rebours1->SetEnabled(false);
    Rebours1->SetHint("Compte à rebours");
    Rebours1->SetShowHint(true);
    Rebours1->SetRepeter(false);
    Rebours1->SetSon(false);
    // The mode first, then the time: the label starts at the round's time.
    Rebours1->SetReglages(false);
    Rebours1->SetTemps(TimeToStr(kRoundSeconds / 86400.0));
    Rebours1->OnFin = [this](TObject* s, int fini, int fois, TDateTime t) {
        Rebours1Fin(s, fini, fois, t);
    };

    DefileLabel1 = Place<TDefileLabel>(base, "DefileLabel1", 208, 40, 113, 10);
    DefileLabel1->SetVitesse(5);
    DefileLabel1->SetTransparent(true);
    DefileLabel1->Font().Assign(SansFont(-11, 0, clBlue));
    DefileLabel1->SetCaption("LEXIDOR 2.5");

    OfficeButton4 = toolButton("OfficeButton4", 359, "Aide en ligne", "help.xpm");
    OfficeButton4->OnClick = [this](TObject* s) { OfficeButton4Click(s); };
    OfficeButton3 = toolButton("OfficeButton3", 461, "Informations", "info.xpm");
    OfficeButton3->OnClick = [this](TObject* s) { OfficeButton3Click(s); };
    OfficeButton2 = toolButton("OfficeButton2", 512, "A propos", "about.xpm");
    OfficeButton2->OnClick = [this](TObject* s) { OfficeButton2Click(s); };

    // The balloons of every hint of the program; the stored plain font
    // replaces the component's bold italic one.
    BulHint1 = new TBulHint(this);
    BulHint1->SetName("BulHint1");
    BulHint1->SetHintColor(clHintGround);
    BulHint1->SetHintFont(SansFont(-13, 0, clBlue));
    BulHint1->Loaded();

    WAVPlayer1 = new TWAVPlayer(this);
    WAVPlayer1->SetName("WAVPlayer1");
    WAVPlayer1->SetFileName(QString("Alarm.Wav") + QString(14, QChar(0)));

    BuildKeysAndSpeech();
    Edit2->SetFocus();
}

void TForm1::BuildKeysAndSpeech() {
    // What the tool-bar's pictures do, on the desktop's usual keys where
    // there are such (F1, Ctrl+Q), on Alt and the word's letter elsewhere.
    ClickOnKeys(OfficeButton1, {ShortCut('S', 0), ShortCut('S', ssAlt)});
    ClickOnKeys(OfficeButton6, {ShortCut('Q', ssCtrl)});
    ClickOnKeys(OfficeButton4, {ShortCut(VK_F1, 0)});
    ClickOnKeys(OfficeButton3, {ShortCut('I', ssAlt)});
    ClickOnKeys(OfficeButton2, {ShortCut('P', ssAlt)});
    // Escape stops the running countdown as a click on it does.
    RunOnKeys(this, {ShortCut(VK_ESCAPE, 0)}, [this] { StopCountdownKey(); });
    // T tells the time left without looking (a letter typed into an edit stays a letter).
    RunOnKeys(this, {ShortCut('T', 0)}, [this] { TellTimeLeft(); });

    // The tiles are one group to a screen reader: named by what it asks for,
    // described by the letters drawn; each tile is named by its letter once
    // it is down, never by the frames that roll through it.
    Accessible::SetRole(Paneau, QAccessible::Grouping);
    Accessible::SetName(Paneau, "Lettres tirées");
    Accessible::SetDescription(Paneau, QString());
    Accessible::SetFocusable(Paneau, true);
    for (int n = 1; n <= kTiles; ++n) {
        Accessible::SetRole(Tile(n), QAccessible::ListItem);
        Accessible::SetName(Tile(n), QString());
        Accessible::SetFocusable(Tile(n), true);
    }
    Edit2->SetAccessibleLabel({.Name = "Votre prénom", .Instruction = Label2->Caption()});
    Edit1->SetAccessibleLabel({.Name = "Votre mot", .Instruction = QString()});
}

void TForm1::TellTimeLeft() {
    Accessible::Announce(this, Rebours1->Running() && !Rebours1->Flashing()
                                   ? TimeLeftWords(Rebours1->SecondsLeft())
                                   : Rebours1->Hint() + " : " + Rebours1->Caption());
}

void TForm1::StopCountdownKey() {
    if (Rebours1->Running() && !Rebours1->Flashing() && ReachableByClick(Rebours1))
        SafeCall([this] { Rebours1->Start(); });
}

TPanel* TForm1::Tile(int n) const {
    TPanel* const tiles[kTiles] = {Pl1, Pl2, Pl3, Pl4, Pl5, Pl6, Pl7, Pl8};
    return (n >= 1 && n <= kTiles) ? tiles[n - 1] : nullptr;
}

// ---- Start-up, name and tool-bar

void TForm1::FormCreate(TObject*) {
    GradientPainter = new TDegradeClass;
    // The round starts with the window; the hidden list box holds its word list.
    FRound = std::make_unique<TRound>(ListBox1->Items());
    for (int n = 1; n <= kTiles; ++n)
        Tile(n)->SetCaption(QString());
}

void TForm1::FormPaint(TObject*) {
    if (GradientPainter) GradientPainter->PaintGradient(this, clGradientTop, clGradientBottom);
}

void TForm1::FormDestroy(TObject*) {
    delete GradientPainter;
    GradientPainter = nullptr;
}

void TForm1::Edit2KeyPress(TObject*, QChar& Key) {
    if (Edit2->SelStart() == 0 && Key >= QChar('a') && Key <= QChar('z')) Key = Key.toUpper();
}

void TForm1::Edit2Change(TObject*) {
    BitBtn1->SetEnabled(true);
    OfficeButton6->SetEnabled(true);
}

void TForm1::BitBtn1Click(TObject*) {
    FRound->Name(Edit2->Text());
    // The keyboard goes to the tiles, which a screen reader then reads.
    Paneau->SetFocus();
    Edit2->Hide();
    Panel2->Hide();
    BitBtn1->Hide();
    Label1->Show();
    Label3->Show();
}

void TForm1::AskToQuit() {
    if (MessageDlg(Edit2->Text() + " voulez-vous vraiment quitter LEXIDOR ?", mtConfirmation,
                   mbYes | mbNo, 0) == mrYes)
        Application->Terminate();
}

void TForm1::OfficeButton1Click(TObject*) {
    Raise(OnShowScores, this);
}

void TForm1::OfficeButton6Click(TObject*) {
    AskToQuit();
}

void TForm1::OfficeButton4Click(TObject*) {
    Application->SetHelpFile("Lexidor.HLP");
    Application->HelpCommand(HELP_CONTENTS, 0);
}

void TForm1::OfficeButton3Click(TObject*) {
    Raise(OnShowInformation, this);
}

void TForm1::OfficeButton2Click(TObject*) {
    Raise(OnShowAbout, this);
}

// ---- Letter draw

void TForm1::VoyClick(TObject*) {
    FRound->DrawLetter(1);
}

void TForm1::ConClick(TObject*) {
    FRound->DrawLetter(2);
}

void TForm1::ShowDrawFrame(int tile, QChar letter) {
    Tile(tile)->SetCaption(QString(letter));
}

void TForm1::ShowLetterDrawn(int tile, QChar letter) {
    Accessible::SetName(Tile(tile), QString(letter));
    Accessible::SetDescription(Paneau, FRound->State().Letters);
    // The focus follows the letters: a screen reader says each one once.
    Tile(tile)->SetFocus();
}

void TForm1::StartCountdown() {
    Con->SetEnabled(false);
    Voy->SetEnabled(false);
    Rebours1->SetEnabled(true);
    Rebours1->Start();
    Accessible::Announce(this, Rebours1->Hint() + " : " + Rebours1->Caption());
    // The start's end event has just opened the claim: it waits for the end.
    Bt2->Hide();
    rg1->Hide();
}

// ---- Claim, check and score

void TForm1::Rebours1Fin(TObject*, int Fini, int, TDateTime) {
    FRound->CountdownEnded(Rebours1->Caption());
    // Its end, run out or stopped: said, and the keyboard goes to the claim,
    // whose question a screen reader reads with it.
    if ((Fini == -1 || Fini == 2) && rg1->Showing()) {
        Accessible::Announce(this, Rebours1->Hint() + " : " + Rebours1->Caption());
        rg1->SetFocus();
    }
}

void TForm1::OpenClaim(bool alarm) {
    Bt2->Show();
    rg1->SetItemIndex(-1);
    rg1->Show();
    if (alarm && WAVPlayer1->WAVCapable()) WAVPlayer1->Play();
}

void TForm1::Bt2Click(TObject*) {
    FRound->Claim(rg1->ItemIndex());
    // Mouse input only: a countdown resumed by a click keeps running.
    Rebours1->SetEnabled(false);
}

void TForm1::OpenWordBox(int length) {
    Bt2->Hide();
    rg1->Hide();
    Edit1->SetMaxLength(length);
    // The length claimed, which the field holds to, told with its name.
    Edit1->SetAccessibleLabel(
        {.Name = "Votre mot", .Instruction = QString("Mot de %1 lettres").arg(length)});
    Edit1->Clear();
    gb1->Show();
    Edit1->SetFocus();
}

void TForm1::BitBtn2Click(TObject*) {
    FRound->Check(Edit1->Text());
}

void TForm1::TellRefusal(TWordRefusal refusal) {
    MessageDlg(Edit2->Text() + RefusalText(refusal), mtInformation, mbOK, 0);
}

void TForm1::CloseWordBox() {
    gb1->Hide();
}

// ---- New word

void TForm1::EnableDraw() {
    Con->SetEnabled(true);
    Voy->SetEnabled(true);
}

void TForm1::ClearBoard() {
    Rebours1->Restore();
    for (int n = 1; n <= kTiles; ++n) {
        Tile(n)->SetCaption(QString());
        Accessible::SetName(Tile(n), QString());
    }
    Accessible::SetDescription(Paneau, QString());
    // Back to the draw: the keyboard and a screen reader with it (an
    // abandoned claim leaves the word box open with the keyboard).
    if (!gb1->Showing()) Paneau->SetFocus();
}
