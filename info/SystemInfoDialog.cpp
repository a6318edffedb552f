#include "info/wifunit.h"

TForme* Forme = nullptr;

TForme::TForme(TComponent* AOwner) : TForm(AOwner) {
    Forme = this;
    DesignDialog("Forme", "Infos sur votre système", 12304326, 408, 328);

    BitBtn1 = PlaceOkButton(328, 264, 59, 25);
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    DoCreate();
}

TForme::~TForme() {
    DoDestroy();
    if (Forme == this) Forme = nullptr;
}

void TForme::BitBtn1Click(TObject*) {
    Close();
}
