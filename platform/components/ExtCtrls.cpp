/*
 * Runs timers on top of QTimer and paints panels and pictures. A change to a timer's interval,
 * enabled state, handler or sleep leads to UpdateTimer, the one place that starts the Qt timer,
 * through the replaceable starter if one is set. The panel and image setters store a value and ask
 * for a repaint; Paint later reads what they stored.
 */
#include "platform/components/ExtCtrls.h"

#include <QPainter>
#include <memory>

#include "platform/system/SysUtils.h"
#include "platform/system/System.h"
#include "platform/system/WindowSight.h"

namespace {
// A local static, built on first use whatever the order in which other statics are set up.
TTimerStarter& Starter() {
    static TTimerStarter starter;
    return starter;
}
} // namespace

void SetTimerStarter(TTimerStarter starter) {
    Starter() = std::move(starter);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FTimer(new QTimer) {
    FTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(FTimer, &QTimer::timeout, [this] {
        if (FOnTimer) SafeCall([this] { FOnTimer(this); });
    });
}

TTimer::~TTimer() {
    FTimer->stop();
    delete FTimer;
}

void TTimer::SetInterval(int ms) {
    if (ms == FInterval) return;
    FInterval = ms;
    UpdateTimer();
}

void TTimer::SetEnabled(bool e) {
    if (e == FEnabled) return;
    FEnabled = e;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent e) {
    FOnTimer = std::move(e);
    UpdateTimer();
}

bool TTimer::Active() const {
    return FTimer->isActive();
}

void TTimer::SleepWhileUnseen(QWidget* window, std::function<void(qint64)> wake) {
    TWindowSight* sight = TWindowSight::Of(window);
    // Shared because the connection below keeps its own copy of the lambda: both copies must read
    // one stopwatch.
    auto slept = std::make_shared<TStopwatch>();
    auto sleepOrWake = [this, slept, wake = std::move(wake)](bool seen) {
        // A repeated report changes nothing, so a second unseen one doesn't restart the stopwatch
        // and lose time slept.
        if (seen == !FAsleep) return;
        FAsleep = !seen;
        if (FAsleep) {
            slept->Start();
            UpdateTimer();
            return;
        }
        if (wake) SafeCall([&] { wake(slept->Elapsed()); });
        UpdateTimer();
    };
    // With FTimer as its context the connection ends when the destructor deletes it, before this
    // is gone.
    QObject::connect(sight, &TWindowSight::SeenChanged, FTimer, sleepOrWake);
    if (!sight->Seen()) sleepOrWake(false);
}

void TTimer::UpdateTimer() {
    // Stopped first, so a change begins a whole new interval: set to 500 ms when 900 of 1000 have
    // passed, it ticks 500 ms later. On a throw the setter's new value is already stored.
    FTimer->stop();
    if (FInterval > 0 && FEnabled && FOnTimer && !FAsleep) {
        const bool started = Starter() ? Starter()(*FTimer, FInterval)
                                       : (FTimer->start(FInterval), FTimer->isActive());
        if (!started) throw EOutOfResources(QStringLiteral("Pas assez de timers disponibles"));
    }
}

// ---- TPanel

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelInner(TBevelCut b) {
    FBevelInner = b;
    update();
}
void TPanel::SetBevelOuter(TBevelCut b) {
    FBevelOuter = b;
    update();
}
void TPanel::SetBevelWidth(int w) {
    FBevelWidth = qMax(1, w);
    update();
}
void TPanel::SetBorderWidth(int w) {
    FBorderWidth = qMax(0, w);
    update();
}
void TPanel::SetBorderStyle(TBorderStyle b) {
    FBorderStyle = b;
    // A single border is a window frame: the client area lies inside it.
    SetClientInset(b == bsSingle ? 1 : 0);
    update();
}
void TPanel::SetAlignment(TAlignment a) {
    FAlignment = a;
    update();
}

void TPanel::Paint() {
    TCanvas& c = Canvas();
    // Each Frame3D call takes its width off r, so the frames go from the outside in and the fill
    // gets what is left.
    QRect r(0, 0, Width(), Height());
    if (FBorderStyle == bsSingle) {
        Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
    }
    // A bevel's top-left and bottom-right colours.
    struct TBevelColours {
        TColor top, bottom;
    };
    auto colours = [](TBevelCut cut) {
        // Only bvLowered is dark at the top left; bvSpace gets the raised colours.
        return cut == bvLowered ? TBevelColours{clBtnShadow, clBtnHighlight}
                                : TBevelColours{clBtnHighlight, clBtnShadow};
    };
    if (FBevelOuter != bvNone) {
        const auto [top, bottom] = colours(FBevelOuter);
        Frame3D(c, r, top, bottom, FBevelWidth);
    }
    Frame3D(c, r, Color(), Color(), FBorderWidth);
    if (FBevelInner != bvNone) {
        const auto [top, bottom] = colours(FBevelInner);
        Frame3D(c, r, top, bottom, FBevelWidth);
    }
    c.FillRect(r, Color());
    if (!Caption().isEmpty()) {
        c.SetFont(Font());
        c.Brush.Style = bsClear;
        QSize ext = c.TextExtent(Caption());
        int x = r.left();
        // right() is the last pixel inside, hence the + 1 below. With r from 1 to 183 and a text
        // 60 wide, x is 62 centred and 124 right-justified.
        if (FAlignment == taCenter)
            x = r.left() + (r.width() - ext.width()) / 2;
        else if (FAlignment == taRightJustify)
            x = r.right() + 1 - ext.width();
        int y = r.top() + (r.height() - ext.height()) / 2;
        c.TextOut(x, y, Caption());
    }
}

// ---- TImage

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 105, 105);
}

void TImage::SetPicture(const TPicture& picture) {
    FPicture = picture;
    update();
}

void TImage::SetStretch(bool s) {
    FStretch = s;
    update();
}

void TImage::Paint() {
    if (FPicture.IsNull()) return;
    if (FStretch)
        Canvas().StretchDraw(QRect(0, 0, Width(), Height()), FPicture.ForScale(Canvas().Scale()));
    else
        Canvas().Draw(0, 0, FPicture);
}
