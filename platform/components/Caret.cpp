#include "platform/components/Caret.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>

#include "platform/components/Controls.h"

namespace {

// The block itself: a child of the owner's client area, above everything in
// it, that inverts whatever the owner painted under it.
class CaretBlock : public QWidget {
  public:
    explicit CaretBlock(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        setAttribute(Qt::WA_NoSystemBackground, true);
        setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(rect(), Qt::white);
    }
};

// Follows the owner's focus: the caret is seen only while the owner has it.
class FocusWatcher : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override;
};

struct CaretState {
    // Held as a plain widget: the focus watcher compares it with widgets that
    // are being destroyed, when they are no longer TWinControls.
    QPointer<QWidget> owner;
    QPointer<CaretBlock> block;
    QSize size;
    QPoint pos;
    int hideCount = 0;
    bool lit = true;
    int blinkTime = -1; // negative: the desktop's rate
    QPointer<QTimer> timer;
    QPointer<FocusWatcher> watcher;
    bool syncPending = false;
};

CaretState& State() {
    static CaretState s;
    return s;
}

TWinControl* Owner() {
    return static_cast<TWinControl*>(State().owner.data());
}

void Apply();

// The block is brought up to date once the running handler is over: a paint
// hides the caret and creates it again, and only the net change may touch the
// screen, or the repaint it causes would start the same paint over again.
void ScheduleSync() {
    CaretState& s = State();
    if (s.syncPending || !qApp) return;
    s.syncPending = true;
    QTimer::singleShot(0, qApp, [] {
        State().syncPending = false;
        Apply();
    });
}

bool FocusWatcher::eventFilter(QObject* o, QEvent* e) {
    if (o == State().owner && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        ScheduleSync();
    return false;
}

QTimer* BlinkTimer() {
    CaretState& s = State();
    if (!s.timer && qApp) {
        s.timer = new QTimer(qApp);
        QObject::connect(s.timer, &QTimer::timeout, [] {
            State().lit = !State().lit;
            Apply();
        });
    }
    return s.timer;
}

void DropBlock() {
    CaretState& s = State();
    if (s.owner && s.watcher) s.owner->removeEventFilter(s.watcher);
    delete s.block.data();
    s.block = nullptr;
    s.owner = nullptr;
    if (s.timer) s.timer->stop();
}

bool OwnerFocused() {
    const CaretState& s = State();
    return s.owner && Owner()->Focused();
}

void Apply() {
    CaretState& s = State();
    if (!s.owner || !s.block) {
        DropBlock();
        return;
    }
    QRect r(s.pos, s.size);
    bool shown = s.hideCount == 0 && OwnerFocused();
    int blink = GetCaretBlinkTime();
    QTimer* timer = BlinkTimer();
    bool moved = s.block->geometry() != r;
    if (moved || !shown || blink <= 0) s.lit = true;
    if (timer) {
        if (!shown || blink <= 0)
            timer->stop();
        else if (moved || !timer->isActive() || timer->interval() != blink)
            timer->start(blink); // a moved caret starts its blink over, lit
    }
    if (moved) s.block->setGeometry(r);
    bool visible = shown && s.lit;
    QWidget* host = s.block->parentWidget();
    if (visible && host && host->children().constLast() != s.block) s.block->raise();
    if (s.block->isHidden() == visible) s.block->setVisible(visible);
}

} // namespace

bool CreateCaret(TWinControl* Control, int Width, int Height) {
    if (!Control) return false;
    CaretState& s = State();
    QWidget* host = Control->ClientWidget();
    if (s.owner != Control || !s.block || s.block->parentWidget() != host) {
        DropBlock();
        s.owner = Control;
        s.block = new CaretBlock(host);
        if (!s.watcher && qApp) s.watcher = new FocusWatcher(qApp);
        if (s.watcher) Control->installEventFilter(s.watcher);
    }
    s.size = QSize(Width > 0 ? Width : 1, Height > 0 ? Height : 1);
    s.pos = QPoint(0, 0);
    s.hideCount = 1;
    ScheduleSync();
    return true;
}

bool DestroyCaret() {
    CaretState& s = State();
    if (!s.owner) return false;
    DropBlock();
    s.hideCount = 0;
    return true;
}

bool ShowCaret(TWinControl* Control) {
    CaretState& s = State();
    if (!s.owner || (Control && Control != s.owner)) return false;
    if (s.hideCount > 0) --s.hideCount;
    ScheduleSync();
    return true;
}

bool HideCaret(TWinControl* Control) {
    CaretState& s = State();
    if (!s.owner || (Control && Control != s.owner)) return false;
    ++s.hideCount;
    ScheduleSync();
    return true;
}

bool SetCaretPos(int X, int Y) {
    CaretState& s = State();
    if (!s.owner) return false;
    s.pos = QPoint(X, Y);
    ScheduleSync();
    return true;
}

QPoint GetCaretPos() {
    return State().pos;
}

int GetCaretBlinkTime() {
    int t = State().blinkTime;
    if (t >= 0) return t;
    int flash = QGuiApplication::styleHints()->cursorFlashTime();
    return flash > 0 ? flash / 2 : 0;
}

void SetCaretBlinkTime(int ms) {
    State().blinkTime = ms < 0 ? -1 : ms;
    ScheduleSync();
}

bool CaretExists() {
    return State().owner != nullptr;
}
TWinControl* CaretOwner() {
    return Owner();
}
QRect CaretRect() {
    return CaretExists() ? QRect(State().pos, State().size) : QRect();
}
bool CaretShown() {
    return CaretExists() && State().hideCount == 0 && OwnerFocused();
}
bool CaretOnScreen() {
    const CaretState& s = State();
    return CaretShown() && s.block && !s.block->isHidden();
}
