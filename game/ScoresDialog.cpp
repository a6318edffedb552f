#include "game/ScoresDialog.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner) {
    Form2 = this;
    DesignDialog("Form2", "LEXIDOR", 13236980, 276, 186);
    Font().Assign(MakeFont(QStringLiteral("MS Sans Serif"), -13, fsBold, clBlack));

    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetParent(this);
    GroupBox1->SetBounds(18, 8, 241, 137);
    GroupBox1->SetCaption("SCORES");
    GroupBox1->Font().Assign(
        MakeFont(QStringLiteral("MS Sans Serif"), -13, fsBold | fsUnderline, clNavy));

    auto scorePanel = [this](int top) {
        auto* p = new TPanel(this);
        p->SetParent(GroupBox1);
        p->SetBounds(16, top, 81, 33);
        p->SetBevelInner(bvLowered);
        p->SetBevelWidth(2);
        p->SetColor(clBlack);
        p->Font().Assign(MakeFont(QStringLiteral("Times New Roman"), -27, fsBold, clRed));
        p->SetCaption("0");
        return p;
    };
    auto nameLabel = [this](int top, int width, const QString& text, bool centred) {
        auto* l = new TLabel(this);
        l->SetParent(GroupBox1);
        l->SetAutoSize(!centred);
        l->SetBounds(104, top, width, 16);
        if (centred) l->SetAlignment(taCenter);
        l->Font().Assign(
            MakeFont(QStringLiteral("MS Sans Serif"), -13, fsBold | fsUnderline, clBlue));
        l->SetCaption(text);
        return l;
    };
    Panel8 = scorePanel(24);
    Label1 = nameLabel(33, 105, QString(), true);
    Panel7 = scorePanel(88);
    Label2 = nameLabel(97, 77, " Ordinateur", false);

    BitBtn1 = PlaceOkButton(80, 152, 75, 25);
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    DoCreate();
}

TForm2::~TForm2() {
    DoDestroy();
    if (Form2 == this) Form2 = nullptr;
}

void TForm2::BitBtn1Click(TObject*) {
    Close();
}
