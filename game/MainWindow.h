#pragma once
// The main window: the game board with the letter tiles, the name entry, the
// draw buttons, the claim and the word box, and the tool-bar with the countdown.
// The other windows reach it only through its public methods.
#include <QString>

#include "game/RoundState.h"
#include "platform/components/Buttons.h"
#include "platform/components/ExtCtrls.h"
#include "platform/components/Forms.h"
#include "platform/components/StdCtrls.h"
#include "platform/system/TimeText.h"

class TRoundButton;
class TDegradeClass;
class TRebours;
class TDefileLabel;
class TWAVPlayer;
class TBulHint;

class TForm1 : public TForm {
    Q_OBJECT
  public:
    explicit TForm1(TComponent* AOwner);
    ~TForm1() override;

    // The round's state for the whole run.
    TRoundState State;

    // The first name typed in the name field.
    QString PlayerName() const;
    // The new-word reset, in the result dialog's order: the draw buttons come
    // back first, then (once the dialog is hidden) the countdown and the tiles.
    void EnableDraw();
    void NewRound();

    // The question asked before quitting, here and on the result dialog.
    static bool ConfirmQuit(const QString& name);

  private:
    // Top band.
    TPanel* Paneau;
    TPanel* Pl1;
    TPanel* Pl2;
    TPanel* Pl3;
    TPanel* Pl4;
    TPanel* Pl5;
    TPanel* Pl6;
    TPanel* Pl7;
    TPanel* Pl8;
    TLabel* Label3;
    // Middle area.
    TRoundButton* Voy;
    TRoundButton* Con;
    TRoundButton* Bt2;
    TLabel* Label1;
    TLabel* Label4;
    TListBox* ListBox1;
    TPanel* Panel2;
    TLabel* Label2;
    TEdit* Edit2;
    TBitBtn* BitBtn1;
    TGroupBox* gb1;
    TEdit* Edit1;
    TBitBtn* BitBtn2;
    TRadioGroup* rg1;
    // Bottom bar.
    TPanel* base;
    TOfficeButton* OfficeButton1;
    TOfficeButton* OfficeButton6;
    TPanel* Panel1;
    TRebours* Rebours1;
    TDefileLabel* DefileLabel1;
    TOfficeButton* OfficeButton4;
    TOfficeButton* OfficeButton3;
    TOfficeButton* OfficeButton2;
    // Without a place on screen.
    TBulHint* BulHint1;
    TWAVPlayer* WAVPlayer1;

    TDegradeClass* GradientPainter = nullptr;

    // The tile of the given number, 1 to 8.
    TPanel* Tile(int n) const;

    void FormCreate(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void Edit2KeyPress(TObject* Sender, QChar& Key);
    void BitBtn1Click(TObject* Sender);
    void OfficeButton1Click(TObject* Sender);
    void OfficeButton6Click(TObject* Sender);
    void OfficeButton4Click(TObject* Sender);
    void OfficeButton3Click(TObject* Sender);
    void OfficeButton2Click(TObject* Sender);

    void VoyClick(TObject* Sender);
    void ConClick(TObject* Sender);
    // 1 draws a vowel, any other kind a consonant.
    void DrawLetter(int kind);

    void SearchDictionaries();

    void Rebours1Fin(TObject* Sender, int Fini, int Fois, TDateTime Temps);
    void Bt2Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    bool CheckPlayerWord();

    void BuildDesign();
};

extern TForm1* Form1;
