/*
 * Builds a small About dialog, centred on the screen, whose OK button closes it.
 */
#include "info/Aprop.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) {
    AboutBox = this;
    SetName("AboutBox");
    SetCaption("A propos");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetColor(13827580);
    SetClientSize(305, 230);

    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetParent(this);
    BitBtn1->SetBounds(115, 200, 75, 25);
    BitBtn1->SetKind(bkOK);
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    DoCreate();
}

TAboutBox::~TAboutBox() {
    DoDestroy();
    // Cleared only if no later dialog has replaced this one in the global.
    if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::BitBtn1Click(TObject*) {
    Close();
}
