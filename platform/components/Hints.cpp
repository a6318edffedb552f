#include "platform/components/Hints.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "platform/system/WindowSystem.h"

THintWindowClass HintWindowClass = &HintWindowClassOf<THintWindow>;

// ---- THintWindow

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    // A pop-up above everything that never takes the focus from the window
    // whose control it describes.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setFocusPolicy(Qt::NoFocus);
    SetVisible(false);
    SetColor(clInfoBk);
    SetParentFont(false);
}

void THintWindow::SetShaped(bool v) {
    setAttribute(Qt::WA_OpaquePaintEvent, !v);
    setAttribute(Qt::WA_TranslucentBackground, v);
}

void THintWindow::CreateParams(TCreateParams& Params) {
    Params.Style |= WS_BORDER;
    // The X server keeps what lies under a tool-tip window by itself.
    Params.WindowClassStyle |= CS_SAVEBITS;
}

void THintWindow::HandleNeeded() {
    if (FHandleCreated) return;
    TCreateParams params;
    CreateParams(params);
    FBorder = (params.Style & WS_BORDER) != 0;
    FHandleCreated = true;
}

QRect THintWindow::CalcHintRect(int MaxWidth, const QString& AHint) {
    QFontMetrics m(Canvas().Font().ToQFont());
    // Word-wrapped, '&' shown as it is.
    QRect r = m.boundingRect(QRect(0, 0, qMax(1, MaxWidth), 0),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, AHint);
    return QRect(0, 0, r.width() + 6, r.height() + 2);
}

void THintWindow::ShowBalloon(const QRect& Rect, const QString& Text) {
    HandleNeeded();
    SetCaption(Text);
    SetBounds(Rect.left(), Rect.top(), Rect.width(), Rect.height());
    SetVisible(true);
    raise();
    update();
}

void THintWindow::Paint() {
    TCanvas& c = Canvas();
    QRect r = ClientRect();
    c.FillRect(r, Color());
    if (FBorder) {
        c.Brush.Color = clBlack;
        c.FrameRect(r);
        r.adjust(1, 1, -1, -1);
    }
    c.Brush.Style = bsClear;
    c.DrawWrappedText(r.adjusted(2, 2, 0, 0), Caption(), Qt::AlignLeft | Qt::AlignTop);
}

void THintWindow::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    Canvas().BeginPaint(&p, e->region());
    SafeCall([this] { Paint(); });
    Canvas().EndPaint();
}

// ---- Screen, controls

void SetScreenCopyRefused(bool refused) {
    WindowSystem::SetScreenCopyRefused(refused);
}

QImage CopyScreenArea(const QRect& r) {
    // Null where the copy would not be what the player sees (a compositor).
    QPixmap shot = WindowSystem::GrabScreen(r);
    if (shot.isNull()) return QImage();
    // On a scaled screen the copy has the device's pixels and says so by its
    // device pixel ratio: drawn at r's size it covers r one to one.
    return shot.toImage();
}

bool ControlShowsHint(const TControl* c) {
    while (c && c->ParentShowHint() && c->Parent())
        c = c->Parent();
    return c && c->ShowHint();
}

TControl* FindControlAt(const QPoint& screenPos) {
    for (QWidget* w = QApplication::widgetAt(screenPos); w; w = w->parentWidget())
        if (auto* c = dynamic_cast<TControl*>(w)) return c;
    return nullptr;
}

// ---- The hint machinery

namespace {

class THintMachine : public QObject {
  public:
    explicit THintMachine(THintSource source) : FSource(source) {
        FTimer.setSingleShot(true);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { SafeCall([this] { Activate(); }); });
        qApp->installEventFilter(this);
    }
    ~THintMachine() override {
        if (qApp) qApp->removeEventFilter(this);
    }

    void Cancel() {
        FTimer.stop();
        if (THintWindow* w = FShown ? FSource.Window() : nullptr) w->HideHint();
        FShown = false;
        FControl = nullptr;
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseMove:
            // Every move reaches a window of the program before its controls,
            // disabled ones included.
            if (o->isWindowType())
                MouseMovedTo(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            break;
        case QEvent::Leave:
            if (o->isWindowType()) Cancel();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::ApplicationDeactivate:
            Cancel();
            break;
        default:
            break;
        }
        return false;
    }

  private:
    void MouseMovedTo(const QPoint& pos) {
        TControl* c = FindControlAt(pos);
        while (c && !ControlShowsHint(c))
            c = c->Parent();
        if (c != FControl.data()) {
            Cancel();
            FControl = c;
        }
        // The hint shows once the mouse has rested for the hint pause.
        if (FControl && !FShown) FTimer.start(qMax(0, FSource.Pause()));
    }

    void Activate() {
        THintWindow* w = FControl ? FSource.Window() : nullptr;
        if (!w) return;
        const QString text = FControl->Hint();
        if (text.isEmpty() || !FControl->isVisible()) return;
        QPoint cursor = WindowSystem::CursorPos();
        QScreen* screen = QGuiApplication::primaryScreen();
        QRect r = w->CalcHintRect(screen ? screen->geometry().width() : 0, text);
        // Under the cursor's arrow.
        r.moveTo(cursor.x(), cursor.y() + 20);
        FShown = true;
        w->ShowBalloon(r, text);
    }

    THintSource FSource;
    QPointer<TControl> FControl;
    bool FShown = false;
    QTimer FTimer;
};

THintMachine* g_hints = nullptr;

} // namespace

void StartHints(THintSource source) {
    if (!g_hints && qApp && source.Pause && source.Window) g_hints = new THintMachine(source);
}

void StopHints() {
    delete g_hints;
    g_hints = nullptr;
}

void CancelHints() {
    if (g_hints) g_hints->Cancel();
}
