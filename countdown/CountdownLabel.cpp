#include "countdown/CountdownLabel.h"

#include <QStringList>
#include <cmath>

#include "platform/components/Accessible.h"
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

QString Count(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n > 1 ? many : one));
}

} // namespace

QString TimeLeftWords(int seconds) {
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    QStringList parts;
    if (h) parts << Count(h, "heure", "heures");
    if (m) parts << Count(m, "minute", "minutes");
    if (s || parts.isEmpty()) parts << Count(s, "seconde", "secondes");
    return QStringLiteral("Il reste ") + parts.join(u' ');
}

bool IsTimeLeftTold(int seconds) {
    if (seconds <= 0) return false;
    return seconds % 60 == 0 || seconds == 30 || seconds == 20 || seconds == 10 || seconds == 5;
}

TRebours::TRebours(TComponent* AOwner) : TLabel(AOwner) {
    // Stopped until a start: no interval, disabled, so it can never tick early.
    FTickTimer = new TTimer(this);
    FTickTimer->SetEnabled(false);
    FTickTimer->SetInterval(0);
    FTickTimer->SetOnTimer([this](TObject*) { Tick(); });

    FOneSecond = StrToTime(QStringLiteral("00:00:01"));
    FSetTime = StrToTime(ZeroText);
    FRemaining = FSetTime;
    FTemps = TimeToStr(FSetTime);

    SetAutoSize(false);
    SetAlignment(taCenter);
    SetColor(clRed);
    Font().SetName(QStringLiteral("arial"));
    Font().SetSize(12);
    Font().SetStyle(fsBold);
    Font().SetColor(clWhite);
    SetCaption(AdjustDisplay(FRemaining));
}

TRebours::~TRebours() {
    // The timer goes first, so that no tick can reach a label being destroyed.
    delete FTickTimer;
    FTickTimer = nullptr;
}

QString TRebours::Display(TDateTime v) const {
    return FReglages ? AdjustDisplay(v) : TimeToStr(v);
}

void TRebours::SetTemps(const QString& v) {
    // Converted first: a refused text leaves Temps, the times and the caption as they were.
    const TDateTime t = StrToTime(v);
    FTemps = v;
    FSetTime = t;
    FRemaining = FSetTime;
    SetCaption(Display(FRemaining));
}

void TRebours::SetReglages(bool v) {
    FReglages = v;
    SetTemps(TimeToStr(FSetTime));
}

void TRebours::StopTimer() {
    FTickTimer->SetInterval(0);
    FTickTimer->SetEnabled(false);
}

void TRebours::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TLabel::MouseDown(Button, Shift, X, Y);

    if (Caption().contains(u'+')) {
        if (X < 30) {
            if (AtZero(FRemaining)) return;
            FRemaining -= StepOf(Button, Shift);
            if (FRemaining < 0) FRemaining = 0;
        } else if (X > Width() - 30) {
            FRemaining += StepOf(Button, Shift);
            // The time text shows one day only: the set time stops at the
            // day's last second rather than wrapping round to zero.
            const TDateTime last = StrToTime(QStringLiteral("23:59:59"));
            if (WholeMs(FRemaining) > WholeMs(last)) FRemaining = last;
        } else {
            StartOrRestore(Button);
            return;
        }
        SetCaption(AdjustDisplay(FRemaining));
        FSetTime = FRemaining;
        // Temps names the set time, so it follows a step.
        FTemps = TimeToStr(FSetTime);
        return;
    }

    if (!FReglages && !FTickTimer->Enabled()) {
        StartOrRestore(Button);
        return;
    }

    if (FFlashing && FRemaining == 0) {
        // This tick ends the countdown: the flash is over.
        FFlashing = false;
        Tick();
        return;
    }

    // Running: stop where it is, so that a left press resumes from here.
    StopTimer();
    if (FReglages) SetCaption(AdjustDisplay(FRemaining));
    Raise(OnFin, static_cast<TObject*>(this), 2, FFois, FRemaining);
}

void TRebours::StartOrRestore(TMouseButton Button) {
    if (Button != mbLeft) {
        SetCaption(Display(FSetTime));
        FRemaining = FSetTime;
        return;
    }
    if (AtZero(FRemaining)) return;
    FSavedFontColor = Font().Color();
    FFois = 0;
    FFlashing = FRepeter;
    SetCaption(TimeToStr(FRemaining));
    // Enabling may fail when no timer is left: the error goes to the caller,
    // the start time is shown and the label counts as running until a press.
    FTickTimer->SetInterval(TickInterval);
    FTickTimer->SetEnabled(true);
    Raise(OnFin, static_cast<TObject*>(this), FRemaining == FSetTime ? 0 : 1, 0, FRemaining);
}

int TRebours::SecondsLeft() const {
    return static_cast<int>(WholeMs(FRemaining) % 86400000 / 1000);
}

void TRebours::Start() {
    MouseDown(mbLeft, ssLeft, MiddleOf(Width()), 1);
}

void TRebours::Restore() {
    MouseDown(mbRight, ssLeft, MiddleOf(Width()), 1);
}

void TRebours::Tick() {
    if (FRemaining > 0) FRemaining -= FOneSecond;
    const QString text = TimeToStr(FRemaining);
    if (text != ZeroText) {
        SetCaption(text);
        // Now and then the time left, for a player who cannot see it; a
        // stopped countdown takes no ticks and so says nothing more.
        if (IsTimeLeftTold(SecondsLeft()))
            Accessible::AnnouncePolitely(this, TimeLeftWords(SecondsLeft()));
        return;
    }
    FRemaining = 0;
    if (FFlashing) {
        // The text vanishes into the background and comes back, tick after tick.
        Font().SetColor(Font().Color() == Color() ? FSavedFontColor : Color());
        ++FFois;
        SetCaption(ZeroText);
    } else {
        StopTimer();
        FFlashing = false;
        Font().SetColor(FSavedFontColor);
        FFois = FFois >= 1 ? 0 : 1;
        SetCaption(FReglages ? AdjustDisplay(0) : ZeroText);
    }
    Raise(OnFin, static_cast<TObject*>(this), -1, FFois, FRemaining);
    if (FSon) MessageBeep(MB_OK);
}
