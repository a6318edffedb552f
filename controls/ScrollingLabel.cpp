#include "controls/ScrollingLabel.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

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
    FBackgroundValid = false;
    UpdateOpaque();
    Invalidate();
}

bool TCustomDefileLabel::KeepsBackground() const {
    const QWidget* p = parentWidget();
    // Only an opaque parent paints all it shows beneath the label by itself,
    // and only at a whole pixel ratio is its copy the same pixels.
    if (!FTransparent || !p || !p->testAttribute(Qt::WA_OpaquePaintEvent)) return false;
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio)) return false;
    // A sibling over the label would be missing from the copy.
    for (const QObject* o : p->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && w != this && !w->isWindow() && w->isVisible() &&
            w->geometry().intersects(geometry()))
            return false;
    }
    return true;
}

void TCustomDefileLabel::UpdateOpaque() {
    // An opaque label paints every pixel itself, so the parent need not be
    // repainted beneath it.
    const bool keep = KeepsBackground();
    const bool opaque = !FTransparent || keep;
    if (opaque != testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        FBackgroundValid = false;
        update();
    }
    QWidget* p = keep ? parentWidget() : nullptr;
    if (p != FWatchedParent) {
        if (FWatchedParent) FWatchedParent->removeEventFilter(this);
        FWatchedParent = p;
        if (p) p->installEventFilter(this);
        FBackgroundValid = false;
    }
    if (!keep) FBackground = QImage();
}

bool TCustomDefileLabel::eventFilter(QObject* watched, QEvent* e) {
    if (watched == FWatchedParent && e->type() == QEvent::Paint) FBackgroundValid = false;
    return false;
}

void TCustomDefileLabel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ParentChange) UpdateOpaque();
    TGraphicControl::changeEvent(e);
}

void TCustomDefileLabel::DrawBackground() {
    QPainter* painter = Canvas().Painter();
    if (!painter) return;
    const qreal ratio = devicePixelRatioF();
    if (!FBackgroundValid || FBackground.size() != size() * ratio ||
        FBackground.devicePixelRatio() != ratio) {
        FBackground = QImage(size() * ratio, QImage::Format_RGB32);
        FBackground.setDevicePixelRatio(ratio);
        FBackground.fill(Qt::black);
        // The parent's paint, alone, over the label's rectangle; the paint it
        // gets for it is no change of its own.
        QWidget* p = FWatchedParent;
        FWatchedParent = nullptr;
        p->render(&FBackground, QPoint(), QRegion(geometry()), QWidget::RenderFlags());
        FWatchedParent = p;
        FBackgroundValid = true;
    }
    painter->drawImage(QPoint(0, 0), FBackground);
}

void TCustomDefileLabel::TimerTick(TObject*) {
    Advance(1);
    if (isVisible() && Sight()->Seen()) {
        // Painted at once: an update would cost a second wake-up of the
        // event loop for each tick. A label that has just become opaque or
        // transparent has asked for an update of its own.
        const bool wasOpaque = testAttribute(Qt::WA_OpaquePaintEvent);
        UpdateOpaque();
        if (wasOpaque == testAttribute(Qt::WA_OpaquePaintEvent)) Repaint();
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
    if (!FSight || FSight->parent() != window()) FSight = TWindowSight::Of(this);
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
        if (!isVisible()) return;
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

void TCustomDefileLabel::showEvent(QShowEvent* e) {
    Wake();
    UpdateOpaque();
    TGraphicControl::showEvent(e);
}

void TCustomDefileLabel::Paint() {
    if (!Transparent()) {
        Canvas().Brush.Style = bsSolid;
        Canvas().FillRect(ClientRect(), Color());
    } else if (FWatchedParent && FWatchedParent == parentWidget()) {
        DrawBackground();
    }
    DrawCaption();
}

void TCustomDefileLabel::DrawCaption() {
    TCanvas& c = Canvas();
    c.Brush.Style = bsClear;
    c.SetFont(Font());
    c.TextOut(FScrollPos, (Height() - c.TextHeight(Caption())) / 2, Caption());
}
