#include "countdown/CountdownLabel.h"

#include <cmath>

#include "platform/system/System.h"

namespace {

const QString ZeroText = QStringLiteral("00:00:00");

// " -   HH:MM:SS   + ": the time between the two step zones' signs.
QString AdjustDisplay(TDateTime v) {
    return QStringLiteral(" -   ") + TimeToStr(v) + QStringLiteral("   + ");
}

// Zero is what the player sees: the time text, not the number.
bool AtZero(TDateTime v) {
    return TimeToStr(v) == ZeroText;
}

long long WholeMs(TDateTime v) {
    return std::llround(v * 86400000.0);
}

// One hour only for the two main buttons held together and nothing else;
// one minute for a right or middle press; one second for a left press.
TDateTime StepOf(TMouseButton Button, TShiftState Shift) {
    if (Shift == (ssLeft | ssRight)) return StrToTime(QStringLiteral("01:00:00"));
    if (Button != mbLeft) return StrToTime(QStringLiteral("00:01:00"));
    return StrToTime(QStringLiteral("00:00:01"));
}

// Half the width rounded to the nearest integer, halves to even.
int MiddleOf(int width) {
    const int half = width / 2;
    if (width % 2 == 0) return half;
    return half % 2 == 0 ? half : half + 1;
}

constexpr unsigned MB_OK = 0;

} // namespace

TRebours::TRebours(TComponent* AOwner) : TLabel(AOwner) {
    // Stopped until a start: no interval, disabled, so it can never tick early.
    tickTimer_ = new TTimer(this);
    tickTimer_->SetEnabled(false);
    tickTimer_->SetInterval(0);
    tickTimer_->SetOnTimer([this](TObject*) { Tick(); });

    oneSecond_ = StrToTime(QStringLiteral("00:00:01"));
    setTime_ = StrToTime(ZeroText);
    remaining_ = setTime_;
    temps_ = TimeToStr(setTime_);

    SetAutoSize(false);
    SetAlignment(taCenter);
    SetColor(clRed);
    Font().SetName(QStringLiteral("arial"));
    Font().SetSize(12);
    Font().SetStyle(fsBold);
    Font().SetColor(clWhite);
    SetCaption(AdjustDisplay(remaining_));
}

TRebours::~TRebours() {
    // The timer goes first, so that no tick can reach a label being destroyed.
    delete tickTimer_;
    tickTimer_ = nullptr;
}

QString TRebours::Display(TDateTime v) const {
    return reglages_ ? AdjustDisplay(v) : TimeToStr(v);
}

void TRebours::SetTemps(const QString& v) {
    // Converted first: a refused text leaves Temps, the times and the caption as they were.
    const TDateTime t = StrToTime(v);
    temps_ = v;
    setTime_ = t;
    remaining_ = setTime_;
    SetCaption(Display(remaining_));
}

void TRebours::SetReglages(bool v) {
    reglages_ = v;
    SetTemps(TimeToStr(setTime_));
}

void TRebours::StopTimer() {
    tickTimer_->SetInterval(0);
    tickTimer_->SetEnabled(false);
}

void TRebours::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TLabel::MouseDown(Button, Shift, X, Y);

    if (Caption().contains(u'+')) {
        if (X < 30) {
            if (AtZero(remaining_)) return;
            remaining_ -= StepOf(Button, Shift);
            if (remaining_ < 0) remaining_ = 0;
        } else if (X > Width() - 30) {
            remaining_ += StepOf(Button, Shift);
            // The time text shows one day only: the set time stops at the
            // day's last second rather than wrapping round to zero.
            const TDateTime last = StrToTime(QStringLiteral("23:59:59"));
            if (WholeMs(remaining_) > WholeMs(last)) remaining_ = last;
        } else {
            StartOrRestore(Button);
            return;
        }
        SetCaption(AdjustDisplay(remaining_));
        setTime_ = remaining_;
        // Temps names the set time, so it follows a step.
        temps_ = TimeToStr(setTime_);
        return;
    }

    if (!reglages_ && !tickTimer_->Enabled()) {
        StartOrRestore(Button);
        return;
    }

    if (flashing_ && remaining_ == 0) {
        // This tick ends the countdown: the flash is over.
        flashing_ = false;
        Tick();
        return;
    }

    // Running: stop where it is, so that a left press resumes from here.
    StopTimer();
    if (reglages_) SetCaption(AdjustDisplay(remaining_));
    Raise(OnFin, static_cast<TObject*>(this), 2, fois_, remaining_);
}

void TRebours::StartOrRestore(TMouseButton Button) {
    if (Button != mbLeft) {
        SetCaption(Display(setTime_));
        remaining_ = setTime_;
        return;
    }
    if (AtZero(remaining_)) return;
    savedFontColor_ = Font().Color();
    fois_ = 0;
    flashing_ = repeter_;
    SetCaption(TimeToStr(remaining_));
    // Enabling may fail when no timer is left: the error goes to the caller,
    // the start time is shown and the label counts as running until a press.
    tickTimer_->SetInterval(TickInterval);
    tickTimer_->SetEnabled(true);
    Raise(OnFin, static_cast<TObject*>(this), remaining_ == setTime_ ? 0 : 1, 0, remaining_);
}

void TRebours::Start() {
    MouseDown(mbLeft, ssLeft, MiddleOf(Width()), 1);
}

void TRebours::Restore() {
    MouseDown(mbRight, ssLeft, MiddleOf(Width()), 1);
}

void TRebours::Tick() {
    if (remaining_ > 0) remaining_ -= oneSecond_;
    const QString text = TimeToStr(remaining_);
    if (text != ZeroText) {
        SetCaption(text);
        return;
    }
    remaining_ = 0;
    if (flashing_) {
        // The text vanishes into the background and comes back, tick after tick.
        Font().SetColor(Font().Color() == Color() ? savedFontColor_ : Color());
        ++fois_;
        SetCaption(ZeroText);
    } else {
        StopTimer();
        flashing_ = false;
        Font().SetColor(savedFontColor_);
        fois_ = fois_ >= 1 ? 0 : 1;
        SetCaption(reglages_ ? AdjustDisplay(0) : ZeroText);
    }
    Raise(OnFin, static_cast<TObject*>(this), -1, fois_, remaining_);
    if (son_) MessageBeep(MB_OK);
}
