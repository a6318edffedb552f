/*
 * Builds the system information dialog with an OK button that closes it, and keeps the global
 * Forme pointing at it.
 */
#include "info/wifunit.h"

TForme* Forme = nullptr;

TForme::TForme(TComponent* AOwner) : TForm(AOwner) {
    Forme = this;
    SetName("Forme");
    SetCaption("Infos sur votre système");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetColor(12304326);
    SetClientSize(408, 328);

    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetParent(this);
    BitBtn1->SetBounds(328, 264, 59, 25);
    BitBtn1->SetKind(bkOK);
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    DoCreate();
}

TForme::~TForme() {
    DoDestroy();
    // Tested first, so that destroying an older form leaves a newer one's pointer alone.
    if (Forme == this) Forme = nullptr;
}

void TForme::BitBtn1Click(TObject*) {
    Close();
}
