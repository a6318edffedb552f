#include "controls/ScrollingLabel.h"

int DefileInterval(int v) {
    int q = 100 / v, r = 100 % v;
    if (2 * r > v || (2 * r == v && q % 2 == 1)) ++q;
    return q;
}

TCustomDefileLabel::TCustomDefileLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    Canvas().SetFont(Font());
    SetBounds(0, 0, 50, 10);
    SetColor(clWindow);
    SetParentColor(true);
    Timer = new TTimer(this);
    SetVitesse(5);
    Timer->SetEnabled(true);
    Timer->SetOnTimer([this](TObject* s) { TimerTick(s); });
    Invalidate();
}

TCustomDefileLabel::~TCustomDefileLabel() {
    pause_ = true;
    delete Timer;
    Timer = nullptr;
}

void TCustomDefileLabel::SetVitesse(int v) {
    // The interval divides by the speed: refuse what the table does not have.
    if (v < 1 || v > 10)
        throw ERangeError(QStringLiteral("La vitesse %1 n'est pas comprise entre 1 et 10").arg(v));
    Timer->SetInterval(DefileInterval(v));
    speed_ = static_cast<TVitesse>(v);
}

void TCustomDefileLabel::SetPause(bool p) {
    Timer->SetEnabled(!p);
    pause_ = p;
}

bool TCustomDefileLabel::Transparent() const {
    return !testAttribute(Qt::WA_OpaquePaintEvent);
}

void TCustomDefileLabel::SetTransparent(bool t) {
    // An opaque label paints every pixel itself, so the parent need not be
    // repainted beneath it.
    if (t != Transparent()) setAttribute(Qt::WA_OpaquePaintEvent, !t);
    Invalidate();
}

void TCustomDefileLabel::TimerTick(TObject*) {
    scrollPos_ -= speed_ / 2 + 1;
    Canvas().SetFont(Font());
    const int w = Canvas().TextWidth(Caption());
    if (scrollPos_ < -w) scrollPos_ = Width();
    Invalidate();
}

void TCustomDefileLabel::Paint() {
    if (!Transparent()) {
        Canvas().Brush.Style = bsSolid;
        Canvas().FillRect(ClientRect(), Color());
    }
    DrawCaption();
}

void TCustomDefileLabel::DrawCaption() {
    TCanvas& c = Canvas();
    c.Brush.Style = bsClear;
    c.SetFont(Font());
    c.TextOut(scrollPos_, (Height() - c.TextHeight(Caption())) / 2, Caption());
}
