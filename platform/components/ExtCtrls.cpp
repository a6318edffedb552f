#include "platform/components/ExtCtrls.h"

#include <QElapsedTimer>
#include <QPainter>
#include <memory>

#include "platform/system/SysUtils.h"
#include "platform/system/WindowSight.h"

namespace {
TTimerStarter& Starter() {
    static TTimerStarter starter;
    return starter;
}
} // namespace

void SetTimerStarter(TTimerStarter starter) {
    Starter() = std::move(starter);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), timer_(new QTimer) {
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        if (onTimer_) SafeCall([this] { onTimer_(this); });
    });
}

TTimer::~TTimer() {
    timer_->stop();
    delete timer_;
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    UpdateTimer();
}

void TTimer::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent e) {
    onTimer_ = std::move(e);
    UpdateTimer();
}

bool TTimer::Active() const {
    return timer_->isActive();
}

void TTimer::SleepWhileUnseen(QWidget* window, std::function<void(qint64)> wake) {
    TWindowSight* sight = TWindowSight::Of(window);
    auto slept = std::make_shared<QElapsedTimer>();
    auto sleepOrWake = [this, slept, wake = std::move(wake)](bool seen) {
        if (seen == !asleep_) return;
        asleep_ = !seen;
        if (asleep_) {
            slept->start();
            UpdateTimer();
            return;
        }
        if (wake) SafeCall([&] { wake(slept->elapsed()); });
        UpdateTimer();
    };
    QObject::connect(sight, &TWindowSight::SeenChanged, timer_, sleepOrWake);
    if (!sight->Seen()) sleepOrWake(false);
}

void TTimer::UpdateTimer() {
    timer_->stop();
    if (interval_ > 0 && enabled_ && onTimer_ && !asleep_) {
        const bool started = Starter() ? Starter()(*timer_, interval_)
                                       : (timer_->start(interval_), timer_->isActive());
        if (!started) throw EOutOfResources(QStringLiteral("Pas assez de timers disponibles"));
    }
}

// ---- TPanel

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelInner(TBevelCut b) {
    bevelInner_ = b;
    update();
}
void TPanel::SetBevelOuter(TBevelCut b) {
    bevelOuter_ = b;
    update();
}
void TPanel::SetBevelWidth(int w) {
    bevelWidth_ = qMax(1, w);
    update();
}
void TPanel::SetBorderWidth(int w) {
    borderWidth_ = qMax(0, w);
    update();
}
void TPanel::SetBorderStyle(TBorderStyle b) {
    borderStyle_ = b;
    // A single border is a window frame: the client area lies inside it.
    SetClientInset(b == bsSingle ? 1 : 0);
    update();
}
void TPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    update();
}

void TPanel::Paint() {
    TCanvas& c = Canvas();
    QRect r(0, 0, Width(), Height());
    if (borderStyle_ == bsSingle) {
        Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
    }
    auto colours = [](TBevelCut cut, TColor& top, TColor& bottom) {
        top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
        bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    };
    TColor top, bottom;
    if (bevelOuter_ != bvNone) {
        colours(bevelOuter_, top, bottom);
        Frame3D(c, r, top, bottom, bevelWidth_);
    }
    Frame3D(c, r, Color(), Color(), borderWidth_);
    if (bevelInner_ != bvNone) {
        colours(bevelInner_, top, bottom);
        Frame3D(c, r, top, bottom, bevelWidth_);
    }
    c.FillRect(r, Color());
    if (!Caption().isEmpty()) {
        c.SetFont(Font());
        c.Brush.Style = bsClear;
        QSize ext = c.TextExtent(Caption());
        int x = r.left();
        if (alignment_ == taCenter)
            x = r.left() + (r.width() - ext.width()) / 2;
        else if (alignment_ == taRightJustify)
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
    picture_ = picture;
    update();
}

void TImage::SetStretch(bool s) {
    stretch_ = s;
    update();
}

void TImage::Paint() {
    if (picture_.IsNull()) return;
    if (stretch_)
        Canvas().StretchDraw(QRect(0, 0, Width(), Height()), picture_.ForScale(Canvas().Scale()));
    else
        Canvas().Draw(0, 0, picture_);
}
