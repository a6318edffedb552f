#pragma once
// The About dialog, shown modally from the tool-bar.
#include "platform/Buttons.h"
#include "platform/Forms.h"

class TAboutBox : public TForm {
    Q_OBJECT
  public:
    explicit TAboutBox(TComponent* AOwner);
    ~TAboutBox() override;

    TBitBtn* BitBtn1;
    void BitBtn1Click(TObject* Sender);
};

extern TAboutBox* AboutBox;
