#pragma once
// The scores dialog: the rounds credited to the player and to the computer.
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TForm2 : public TForm {
    Q_OBJECT
  public:
    explicit TForm2(TComponent* AOwner);
    ~TForm2() override;

    TGroupBox* GroupBox1;
    TPanel* Panel8;
    TLabel* Label1;
    TPanel* Panel7;
    TLabel* Label2;
    TBitBtn* BitBtn1;

    void BitBtn1Click(TObject* Sender);
};

extern TForm2* Form2;
