#pragma once
// The scrolling label: a windowless label whose caption moves right to left
// through its rectangle on a timer of its own, and comes back in from the
// right edge once it has left on the left.
#include <QPointer>

#include <cstdint>

#include "platform/components/Controls.h"
#include "platform/components/ExtCtrls.h"
#include "platform/system/SysUtils.h"
#include "platform/system/System.h"
#include "platform/system/WindowSight.h"

// A speed from 1 (slowest) to 10.
using TVitesse = std::uint8_t;

class TCustomDefileLabel : public TGraphicControl {
    Q_OBJECT
  public:
    explicit TCustomDefileLabel(TComponent* AOwner);
    ~TCustomDefileLabel() override;

    // Drives the scrolling; owned by the label.
    TTimer* Timer = nullptr;

    // Client x of the caption's left edge: 0 at first, may be negative.
    int ScrollPosition() const { return FScrollPos; }

  protected:
    TVitesse Vitesse() const { return FSpeed; }
    // The interval becomes 100 / v ms (halves to even) and the step v div 2 + 1
    // pixels. A value outside 1 .. 10 raises ERangeError and changes nothing.
    void SetVitesse(int v);
    bool Pause() const { return FPause; }
    void SetPause(bool p);
    // Transparent: no background of its own, the parent shows through.
    bool Transparent() const;
    void SetTransparent(bool t);

    void Paint() override;
    virtual void DrawCaption();
    void Shown() override;
    void ParentChanged() override { UpdateOpaque(); }

  private:
    void TimerTick(TObject* Sender);
    // Moves the caption on by that many ticks, wrapping as the ticks would.
    void Advance(qint64 ticks);
    // Nobody sees a banner move while it is hidden (the About dialog's, most
    // of the run) or its window is minimised or covered: its timer sleeps, and
    // the ticks it missed are made up when it can be seen again or is changed,
    // so the caption is then where it would have been.
    void Sleep();
    void Wake();
    TWindowSight* Sight();
    // A transparent label keeps a copy of its parent where it can, so that
    // a tick repaints the label alone, not the parent as well.
    void UpdateOpaque();
    bool FTransparent = true;
    QPointer<TWindowSight> FSight;
    bool FAsleep = false;
    // Waiting for its window to be seen again.
    bool FWatching = false;
    TStopwatch FSleptAt;
    bool FPause = false;
    TVitesse FSpeed = 0;
    int FScrollPos = 0;
};

class TDefileLabel : public TCustomDefileLabel {
    Q_OBJECT
  public:
    explicit TDefileLabel(TComponent* AOwner) : TCustomDefileLabel(AOwner) {}

    using TCustomDefileLabel::Pause;
    using TCustomDefileLabel::SetPause;
    using TCustomDefileLabel::SetTransparent;
    using TCustomDefileLabel::SetVitesse;
    using TCustomDefileLabel::Transparent;
    using TCustomDefileLabel::Vitesse;
};

// The timer interval for a speed: 100 / v milliseconds, halves to even.
int DefileInterval(int v);
