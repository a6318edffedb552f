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
    asleep_ = false;
    delete Timer;
    Timer = nullptr;
}

void TCustomDefileLabel::SetVitesse(int v) {
    // The interval divides by the speed: refuse what the table does not have.
    if (v < 1 || v > 10)
        throw ERangeError(QStringLiteral("La vitesse %1 n'est pas comprise entre 1 et 10").arg(v));
    Wake(); // the ticks missed so far went at the old speed
    Timer->SetInterval(DefileInterval(v));
    speed_ = static_cast<TVitesse>(v);
}

void TCustomDefileLabel::SetPause(bool p) {
    Wake();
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
    Advance(1);
    if (isVisible() && Sight()->Seen())
        Invalidate();
    else
        Sleep();
}

void TCustomDefileLabel::Advance(qint64 ticks) {
    const int step = speed_ / 2 + 1;
    Canvas().SetFont(Font());
    const int w = Canvas().TextWidth(Caption());
    bool wrapped = false;
    while (ticks > 0) {
        scrollPos_ -= step;
        --ticks;
        if (scrollPos_ < -w) {
            scrollPos_ = Width();
            // From here on the positions repeat every cycle: skip whole cycles.
            if (!wrapped) ticks %= (Width() + w) / step + 1;
            wrapped = true;
        }
    }
}

TWindowSight* TCustomDefileLabel::Sight() {
    // Asked at each tick: kept while the label stays in the same window.
    if (!sight_ || sight_->parent() != window()) sight_ = TWindowSight::Of(this);
    return sight_;
}

void TCustomDefileLabel::Sleep() {
    if (asleep_ || !Timer->Enabled()) return;
    asleep_ = true;
    sleptAt_.start();
    Timer->SetEnabled(false);
    // A label that is shown wakes with its window (a hidden one wakes when
    // it is shown).
    if (watching_) return;
    watching_ = true;
    Sight()->WhenSeen(this, [this] {
        watching_ = false;
        if (!isVisible()) return;
        Wake();
        Invalidate();
    });
}

void TCustomDefileLabel::Wake() {
    if (!asleep_) return;
    asleep_ = false;
    Advance(sleptAt_.elapsed() / Timer->Interval());
    Timer->SetEnabled(!pause_);
}

void TCustomDefileLabel::showEvent(QShowEvent* e) {
    Wake();
    TGraphicControl::showEvent(e);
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
