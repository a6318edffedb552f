#pragma once
// The result dialog: the player's word and length beside the computer's, a
// face on each side, and the buttons that lead on. It is filled through its
// public methods and asks for what it leads to through its events, both wired
// where the windows are created.
#include "game/Round.h"
#include "platform/components/ExtCtrls.h"
#include "platform/components/Forms.h"
#include "platform/components/StdCtrls.h"

class TRoundButton;
class TLetterTiles;

class TForm3 : public TForm {
    Q_OBJECT
  public:
    explicit TForm3(TComponent* AOwner);
    ~TForm3() override;

    // The player's name above their side, written once it is validated.
    void SetPlayerName(const QString& name);
    // Behind a refused word: the player's sad face, the computer's side as it was.
    void ShowRefusedFace();
    // Both lengths and words, and the two faces of the outcome alone.
    void ShowResult(const TRoundResult& result);

    // Hidden for the new word, with the player's and the computer's faces
    // other than the straight ones.
    void CloseForNewWord();

    // "NOUVEAU MOT" (or the close box), "SCORES" and "QUITTER".
    TNotifyEvent OnNewWord;
    TNotifyEvent OnShowScores;
    TNotifyEvent OnQuit;

  private:
    TRoundButton* RoundButton2 = nullptr;
    TRoundButton* RoundButton3 = nullptr;
    TRoundButton* RoundButton1 = nullptr;
    TPanel* Panel1 = nullptr;
    TLetterTiles* LetterTiles1 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image5 = nullptr;
    TImage* Image3 = nullptr;
    TImage* Image4 = nullptr;
    TImage* Image6 = nullptr;

    void RoundButton2Click(TObject* Sender);
    void RoundButton1Click(TObject* Sender);
    void RoundButton3Click(TObject* Sender);
    // The close box leads on to the next round, as "NOUVEAU MOT" does.
    void FormClose(TObject* Sender, TCloseAction& Action);

    // What a screen reader reads as the window opens: both sides, as the
    // labels show them, and the outcome.
    void UpdateSpokenResult(TOutcome outcome);

    bool FResetting = false;
};

extern TForm3* Form3;
