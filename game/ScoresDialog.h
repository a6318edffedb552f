#pragma once
// The scores dialog: the rounds credited to the player and to the computer,
// written by the main window through its public methods.
#include "platform/components/Buttons.h"
#include "platform/components/ExtCtrls.h"
#include "platform/components/Forms.h"
#include "platform/components/StdCtrls.h"

class TForm2 : public TForm {
    Q_OBJECT
  public:
    explicit TForm2(TComponent* AOwner);
    ~TForm2() override;

    // The player's name beside their score, written once it is validated.
    void SetPlayerName(const QString& name);
    // Both scores in decimal.
    void ShowScores(int playerScore, int computerScore);

  private:
    TGroupBox* GroupBox1 = nullptr;
    TPanel* Panel8 = nullptr;
    TLabel* Label1 = nullptr;
    TPanel* Panel7 = nullptr;
    TLabel* Label2 = nullptr;
    TBitBtn* BitBtn1 = nullptr;

    void BitBtn1Click(TObject* Sender);
    void UpdateSpokenScores();
};

extern TForm2* Form2;
