#include "info/Aprop.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) {
    AboutBox = this;
    DesignDialog("AboutBox", "A propos", 13827580, 305, 230);

    BitBtn1 = PlaceOkButton(115, 200, 75, 25);
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    DoCreate();
}

TAboutBox::~TAboutBox() {
    DoDestroy();
    if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::BitBtn1Click(TObject*) {
    Close();
}
