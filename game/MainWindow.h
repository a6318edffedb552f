#pragma once
// The main window: the game board with the letter tiles, the name entry, the
// draw buttons, the claim and the word box, and the tool-bar with the countdown.
// It owns the round, forwards the player's input to it and shows what the
// round tells; the other windows are reached through its events, wired where
// the windows are created.
#include <QString>
#include <memory>

#include "game/Round.h"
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

    // The round and its state for the whole run.
    TRound& Round() { return *FRound; }

    // What the round's events show on the board.
    void ShowDrawFrame(int tile, QChar letter);
    // The letter the draw stopped on: what a screen reader hears of the tile.
    void ShowLetterDrawn(int tile, QChar letter);
    // The eighth letter: the draw buttons off, the countdown on and running.
    void StartCountdown();
    void OpenClaim(bool alarm);
    void OpenWordBox(int length);
    // The refusal's message, with the name in front.
    void TellRefusal(TWordRefusal refusal);
    void CloseWordBox();
    // The new word, in the result dialog's order: the draw buttons come back
    // first, then (once the dialog is hidden) the countdown and the tiles.
    void EnableDraw();
    void ClearBoard();

    // The question asked before quitting, here and on the result dialog.
    void AskToQuit();

    // The tool-bar's windows.
    TNotifyEvent OnShowScores;
    TNotifyEvent OnShowInformation;
    TNotifyEvent OnShowAbout;

  private:
    // Top band.
    TPanel* Paneau = nullptr;
    TPanel* Pl1 = nullptr;
    TPanel* Pl2 = nullptr;
    TPanel* Pl3 = nullptr;
    TPanel* Pl4 = nullptr;
    TPanel* Pl5 = nullptr;
    TPanel* Pl6 = nullptr;
    TPanel* Pl7 = nullptr;
    TPanel* Pl8 = nullptr;
    TLabel* Label3 = nullptr;
    // Middle area.
    TRoundButton* Voy = nullptr;
    TRoundButton* Con = nullptr;
    TRoundButton* Bt2 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label4 = nullptr;
    TListBox* ListBox1 = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit2 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TGroupBox* gb1 = nullptr;
    TEdit* Edit1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TRadioGroup* rg1 = nullptr;
    // Bottom bar.
    TPanel* base = nullptr;
    TOfficeButton* OfficeButton1 = nullptr;
    TOfficeButton* OfficeButton6 = nullptr;
    TPanel* Panel1 = nullptr;
    TRebours* Rebours1 = nullptr;
    TDefileLabel* DefileLabel1 = nullptr;
    TOfficeButton* OfficeButton4 = nullptr;
    TOfficeButton* OfficeButton3 = nullptr;
    TOfficeButton* OfficeButton2 = nullptr;
    // Without a place on screen.
    TBulHint* BulHint1 = nullptr;
    TWAVPlayer* WAVPlayer1 = nullptr;

    TDegradeClass* GradientPainter = nullptr;
    std::unique_ptr<TRound> FRound;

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

    void Rebours1Fin(TObject* Sender, int Fini, int Fois, TDateTime Temps);
    void Bt2Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);

    void BuildDesign();
    // The keys for what the tool-bar does, and what the tiles and the
    // countdown tell a screen reader.
    void BuildKeysAndSpeech();
    void StopCountdownKey();
    // Says the countdown's time left (T).
    void TellTimeLeft();
};

extern TForm1* Form1;
