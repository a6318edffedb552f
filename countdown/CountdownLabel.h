#pragma once
// TRebours: a label that shows a time as "HH:MM:SS" and counts it down by one
// second on each tick of its own timer. In adjust mode, while stopped, the
// caption frames the time between a minus and a plus sign, and presses near
// the label's ends step the set time down and up.
#include <QString>
#include <functional>

#include "platform/components/ExtCtrls.h"
#include "platform/components/StdCtrls.h"
#include "platform/system/TimeText.h"

// Raised at each start (Fini 0 from the full set time, 1 on a resumption), at
// a stop by a press (2) and at zero (-1); Fois counts the flash ticks at zero.
using Tfin = std::function<void(TObject* sender, int Fini, int Fois, TDateTime Temps)>;

// The time left said in words: "Il reste 1 minute 5 secondes", "Il reste 1 seconde".
QString TimeLeftWords(int seconds);
// Whether a running countdown tells a screen reader by itself that this many
// seconds are left: each whole minute, then 30, 20, 10 and 5 seconds.
bool IsTimeLeftTold(int seconds);

class TRebours : public TLabel {
    Q_OBJECT
  public:
    explicit TRebours(TComponent* AOwner);
    ~TRebours() override;

    // The set time as time text. Writing it sets the set time and the
    // remaining time and shows them; a text that is not a time raises
    // EConvertError and changes nothing.
    const QString& Temps() const { return FTemps; }
    void SetTemps(const QString& v);
    // Adjust mode: when stopped, show " -   HH:MM:SS   + " and take step presses.
    bool Reglages() const { return FReglages; }
    void SetReglages(bool v);
    // At zero, keep ticking and flash the text until a press (from the next start).
    bool Repeter() const { return FRepeter; }
    void SetRepeter(bool v) { FRepeter = v; }
    // Beep at each zero tick.
    bool Son() const { return FSon; }
    void SetSon(bool v) { FSon = v; }

    Tfin OnFin;

    // A press on the label: a step, a start, a restore or a stop, by the
    // caption shown, the state and the zone pressed.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The middle zone's action: the left button starts, the others restore.
    void StartOrRestore(TMouseButton Button);
    // A left press in the middle of the label, whether it is enabled or not.
    void Start();
    // A right press in the middle of the label, whether it is enabled or not.
    void Restore();
    // The timer's handler: one second less, or the end (or a flash) at zero.
    void Tick();
    // The remaining time in whole seconds, as the caption shows it.
    int SecondsLeft() const;

    // True while the countdown runs or flashes (its timer is enabled).
    bool Running() const { return FTickTimer->Enabled(); }
    TTimer* TickTimer() const { return FTickTimer; }
    TDateTime Remaining() const { return FRemaining; }
    // The set time as a value (Restore returns to it).
    TDateTime SetTimeValue() const { return FSetTime; }
    bool Flashing() const { return FFlashing; }
    int Fois() const { return FFois; }
    TColor SavedFontColor() const { return FSavedFontColor; }

    // The tick interval: a little under a second, as the countdown always had.
    static constexpr int TickInterval = 989;

  private:
    QString Display(TDateTime v) const;
    void StopTimer();

    TTimer* FTickTimer = nullptr;
    TDateTime FOneSecond = 0;
    TDateTime FRemaining = 0;
    TDateTime FSetTime = 0;
    bool FSon = false;
    bool FReglages = true;
    bool FRepeter = false;
    bool FFlashing = false;
    QString FTemps;
    int FFois = 0;
    TColor FSavedFontColor = 0;
};
