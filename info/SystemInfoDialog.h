#pragma once
// The window of information about the computer, shown from the tool-bar.
#include "platform/Buttons.h"
#include "platform/Forms.h"

class TForme : public TForm {
    Q_OBJECT
  public:
    explicit TForme(TComponent* AOwner);
    ~TForme() override;

    TBitBtn* BitBtn1;
    void BitBtn1Click(TObject* Sender);
};

extern TForme* Forme;
