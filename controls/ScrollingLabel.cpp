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
    FPause = true;
    FAsleep = false;
    delete Timer;
    Timer = nullptr;
}

void TCustomDefileLabel::SetVitesse(int v) {
    // The interval divides by the speed: refuse what the table does not have.
    if (v < 1 || v > 10)
        throw ERangeError(QStringLiteral("La vitesse %1 n'est pas comprise entre 1 et 10").arg(v));
    Wake(); // the ticks missed so far went at the old speed
    Timer->SetInterval(DefileInterval(v));
    FSpeed = static_cast<TVitesse>(v);
}

void TCustomDefileLabel::SetPause(bool p) {
    Wake();
    Timer->SetEnabled(!p);
    FPause = p;
}

bool TCustomDefileLabel::Transparent() const {
    return FTransparent;
}

void TCustomDefileLabel::SetTransparent(bool t) {
    FTransparent = t;
    UpdateOpaque();
    Invalidate();
}

void TCustomDefileLabel::UpdateOpaque() {
    const bool keep = FTransparent && CanCopyParent();
    SetOpaque(!FTransparent || keep);
    KeepParentCopy(keep);
}

void TCustomDefileLabel::TimerTick(TObject*) {
    Advance(1);
    if (Showing() && Sight()->Seen()) {
        // Painted at once: an update would cost a second wake-up of the
        // event loop for each tick. A label that has just become opaque or
        // transparent has asked for an update of its own.
        const bool wasOpaque = Opaque();
        UpdateOpaque();
        if (wasOpaque == Opaque()) Repaint();
    } else
        Sleep();
}

void TCustomDefileLabel::Advance(qint64 ticks) {
    const int step = FSpeed / 2 + 1;
    Canvas().SetFont(Font());
    const int w = Canvas().TextWidth(Caption());
    bool wrapped = false;
    while (ticks > 0) {
        FScrollPos -= step;
        --ticks;
        if (FScrollPos < -w) {
            FScrollPos = Width();
            // From here on the positions repeat every cycle: skip whole cycles.
            if (!wrapped) ticks %= (Width() + w) / step + 1;
            wrapped = true;
        }
    }
}

TWindowSight* TCustomDefileLabel::Sight() {
    // Asked at each tick: kept while the label stays in the same window.
    if (!FSight || !FSight->IsOf(this)) FSight = TWindowSight::Of(this);
    return FSight;
}

void TCustomDefileLabel::Sleep() {
    if (FAsleep || !Timer->Enabled()) return;
    FAsleep = true;
    FSleptAt.Start();
    Timer->SetEnabled(false);
    // A label that is shown wakes with its window (a hidden one wakes when
    // it is shown).
    if (FWatching) return;
    FWatching = true;
    Sight()->WhenSeen(this, [this] {
        FWatching = false;
        if (!Showing()) return;
        Wake();
        Invalidate();
    });
}

void TCustomDefileLabel::Wake() {
    if (!FAsleep) return;
    FAsleep = false;
    Advance(FSleptAt.Elapsed() / Timer->Interval());
    Timer->SetEnabled(!FPause);
}

void TCustomDefileLabel::Shown() {
    Wake();
    UpdateOpaque();
}

void TCustomDefileLabel::Paint() {
    if (!Transparent()) {
        Canvas().Brush.Style = bsSolid;
        Canvas().FillRect(ClientRect(), Color());
    } else if (KeepsParentCopy()) {
        DrawParentCopy();
    }
    DrawCaption();
}

void TCustomDefileLabel::DrawCaption() {
    TCanvas& c = Canvas();
    c.Brush.Style = bsClear;
    c.SetFont(Font());
    c.TextOut(FScrollPos, (Height() - c.TextHeight(Caption())) / 2, Caption());
}
