#include "platform/components/Controls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cmath>
#include <map>

#include "platform/components/Menus.h"
#include "platform/system/WindowSystem.h"

unsigned short QtKeyToVirtualKey(int k) {
    switch (k) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Menu:
        return VK_APPS;
    default:
        break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return static_cast<unsigned short>(VK_F1 + (k - Qt::Key_F1));
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<unsigned short>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<unsigned short>('0' + (k - Qt::Key_0));
    return 0;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    TShiftState s = 0;
    if (mods & Qt::ShiftModifier) s |= ssShift;
    if (mods & Qt::AltModifier) s |= ssAlt;
    if (mods & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

namespace {

// False for further buttons, such as a mouse's side buttons; out is then not written, so callers
// must return before reading it.
bool ButtonOf(Qt::MouseButton b, TMouseButton& out) {
    switch (b) {
    case Qt::LeftButton:
        out = mbLeft;
        return true;
    case Qt::RightButton:
        out = mbRight;
        return true;
    case Qt::MiddleButton:
        out = mbMiddle;
        return true;
    default:
        return false;
    }
}

Qt::CursorShape ShapeOf(TCursor c) {
    switch (c) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait:
        return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag:
        return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
        return Qt::ForbiddenCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crVSplit:
        return Qt::SplitVCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

namespace {
std::map<TCursor, QCursor>& ProgramCursors() {
    static std::map<TCursor, QCursor> cursors;
    return cursors;
}
} // namespace

// Controls copy the cursor when SetCursor runs, so a new cursor under an index in use shows only
// after SetCursor is called again.
void SetProgramCursor(TCursor index, const QCursor& cursor) {
    ProgramCursors()[index] = cursor;
}

bool ProgramCursor(TCursor index, QCursor& out) {
    auto it = ProgramCursors().find(index);
    if (it == ProgramCursors().end()) return false;
    out = it->second;
    return true;
}

QCursor CreateCursorFromBits(const TCursorBits& bits) {
    const int width = qMax(0, bits.Width), height = qMax(0, bits.Height);
    if (width == 0 || height == 0) return QCursor();
    const int stride = (width + 7) / 8;
    auto set = [stride](const unsigned char* plane, int x, int y) {
        return plane && ((plane[y * stride + x / 8] >> (x % 8)) & 1) != 0;
    };
    // Black where both bits are set, white where only the mask is, clear elsewhere.
    QImage argb(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            argb.setPixel(x, y,
                          !set(bits.Mask, x, y)  ? 0u
                          : set(bits.Bits, x, y) ? 0xff000000u
                                                 : 0xffffffffu);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int scale = screen ? qMax(1, static_cast<int>(std::ceil(screen->devicePixelRatio()))) : 1;
    QPixmap pixmap = QPixmap::fromImage(argb.scaled(argb.size() * scale));
    pixmap.setDevicePixelRatio(scale);
    // Qt's X11 backend gives the X server the picture's device pixels with
    // the hot spot as it stands, unscaled (Wayland's scales it): there the hot
    // spot is given in the picture's own pixels, or a click lands left of the
    // finger's tip.
    const int hotScale = QGuiApplication::platformName() == QLatin1String("xcb") ? scale : 1;
    return QCursor(pixmap, bits.HotX * hotScale, bits.HotY * hotScale);
}

// ---- TControl

TControl::TControl(TComponent* AOwner) : QWidget(nullptr), TComponent(AOwner) {
    FFont.OnChange = [this] {
        if (!FApplyingParentFont) FParentFont = false;
        FontChanged();
    };
    FFontPending = true;
    setMouseTracking(true);
    // A control starts with no extent, not with Qt's default size.
    setGeometry(0, 0, 0, 0);
}

TControl::~TControl() {
    // The derived parts are already gone, so a font change from here on must not call back into
    // the control.
    FFont.OnChange = nullptr;
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* p) {
    if (p == FParent) return;
    if (FParent) FParent->RemoveControl(this);
    FParent = p;
    if (p) {
        // The widget's own geometry: a size still to be worked out stays so.
        const QRect bounds = geometry();
        QWidget::setParent(p->ClientWidget());
        p->InsertControl(this);
        if (FParentFont) ParentFontChanged();
        if (FParentColor) ParentColorChanged();
        ApplyGeometry(bounds);
        QWidget::setVisible(FVisible);
        if (FAlign != alNone) p->AlignControls();
    } else {
        QWidget::setParent(nullptr);
    }
}

// Negative extents become 0, so a width of -3 is stored as 0. Unchanged bounds return early,
// without BoundsChanged or a new layout.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    AWidth = qMax(0, AWidth);
    AHeight = qMax(0, AHeight);
    if (QRect(ALeft, ATop, AWidth, AHeight) == BoundsRect()) return;
    ApplyGeometry(QRect(ALeft, ATop, AWidth, AHeight));
    BoundsChanged();
    if (FParent && FAlign != alNone) FParent->AlignControls();
}

void TControl::ApplyGeometry(const QRect& r) {
    if (isWindow()) {
        // A form: the bounds are those of its client area on the screen.
        move(r.topLeft());
        setFixedSize(r.size());
    } else {
        // Sized before it had a parent, the control was a window then and got
        // a fixed size: as a child only its bounds count.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setGeometry(r);
    }
}

void TControl::SetAlign(TAlign a) {
    if (a == FAlign) return;
    FAlign = a;
    if (FParent) FParent->AlignControls();
}

void TControl::setVisible(bool v) {
    if (v == FVisible) return;
    if (!v && isWindow()) {
        WindowSystem::SettleBeforeHide(this);
        // Hidden meanwhile by what the wait let run.
        if (v == FVisible) return;
    }
    FVisible = v;
    if (FParent || isWindow()) QWidget::setVisible(v);
    // Qt moves the focus off a hidden control only in the active window: in
    // another, the focus would stay on it and swallow the keys typed once
    // that window is active again.
    if (QWidget* focus = window()->focusWidget();
        !v && focus && (focus == this || isAncestorOf(focus)))
        focus->clearFocus();
    if (FParent && FAlign != alNone) FParent->AlignControls();
}

void TControl::BringToFront() {
    raise();
    // Windowed controls stay above the windowless ones all the same.
    if (FParent) FParent->Restack();
}

void TControl::SetEnabled(bool e) {
    if (e == Enabled()) return;
    QWidget::setEnabled(e);
    EnabledChanged();
}

void TControl::SetCaption(const QString& s) {
    if (s == FText) return;
    FText = s;
    UpdateAccessibleName();
    TextChanged();
    update();
}

void TControl::UpdateAccessibleName() {
    setAccessibleName(FText);
}

void TControl::FontChanged() {
    // Not before it can be seen: a line edit lays its text out again at each
    // font it is given, and a font given by its cell height is measured
    // first; a control's font changes several times while it is made.
    if (isVisible())
        ApplyFont();
    else
        FFontPending = true;
    // Children that take their parent's font follow.
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i)
            if (w->Controls(i)->ParentFont()) w->Controls(i)->ParentFontChanged();
    update();
}

void TControl::showEvent(QShowEvent* e) {
    SafeCall([this] { Shown(); });
    if (FFontPending) ApplyFont();
    SettleSize();
    QWidget::showEvent(e);
}

// The copy fires FFont.OnChange, which runs FontChanged and so passes the font on to the children
// that follow this control. Without the flag, the first inherited font would clear FParentFont and
// later changes of the parent would be missed.
void TControl::ParentFontChanged() {
    if (!FParent) return;
    FApplyingParentFont = true;
    FFont.Assign(FParent->Font());
    FApplyingParentFont = false;
}

void TControl::SetParentFont(bool v) {
    FParentFont = v;
    if (v) ParentFontChanged();
}

void TControl::SetColor(TColor c) {
    // Cleared even when the colour stays the same: setting a colour, whatever its value, stops the
    // control from following its parent.
    FParentColor = false;
    if (c == FColor) return;
    FColor = c;
    ColorChanged();
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i)
            if (w->Controls(i)->ParentColor()) w->Controls(i)->ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!FParent) return;
    TColor c = FParent->Color();
    if (c != FColor) {
        // Written directly, because SetColor would clear FParentColor and end the following.
        FColor = c;
        ColorChanged();
    }
}

void TControl::SetParentColor(bool v) {
    FParentColor = v;
    if (v) ParentColorChanged();
}

// Hints are shown by the program's own hint window (see Hints.h), never as
// the desktop's tool-tips.
void TControl::SetHint(const QString& h) {
    FHint = h;
    if (!h.isEmpty()) setAccessibleDescription(h);
    // An override may build the name from the hint, as the tool-bar button without a caption does.
    UpdateAccessibleName();
}

void TControl::SetShowHint(bool v) {
    FShowHint = v;
    FParentShowHint = false;
}

// A positive index tries the program's own cursors first and falls back to the built-in shapes,
// where an unknown index gives the arrow. crDefault removes the control's cursor, so the parent's
// shows.
void TControl::SetCursor(TCursor c) {
    FCursor = c;
    QCursor custom;
    if (c > 0 && ProgramCursor(c, custom))
        QWidget::setCursor(custom);
    else if (c == crDefault)
        unsetCursor();
    else
        QWidget::setCursor(ShapeOf(c));
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    Raise(OnMouseDown, this, Button, Shift, X, Y);
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    Raise(OnMouseUp, this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    Raise(OnMouseMove, this, Shift, X, Y);
}
void TControl::Click() {
    Raise(OnClick, this);
}
void TControl::DblClick() {
    Raise(OnDblClick, this);
}

// Arms the click that WMMouseUp completes. The second press of a double click does not arm it, so
// a double click runs MouseDown, Click, MouseUp, DblClick, MouseDown, MouseUp, with a single
// Click.
void TControl::WMMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && !(Shift & ssDouble && FDoubleClicks)) FClicked = true;
    MouseDown(Button, Shift, X, Y);
}

void TControl::WMMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FClicked) {
        // Disarmed before Click runs and also when the button comes up outside the control; in
        // that case only MouseUp follows.
        FClicked = false;
        if (rect().contains(X, Y)) Click();
    }
    MouseUp(Button, Shift, X, Y);
}

void TControl::mousePressEvent(QMouseEvent* e) {
    TMouseButton b = mbLeft;
    if (!ButtonOf(e->button(), b)) return;
    QPoint p = e->position().toPoint();
    TShiftState s = ShiftStateOf(e->modifiers(), e->buttons());
    SafeCall([&] { WMMouseDown(b, s, p.x(), p.y()); });
}

void TControl::mouseDoubleClickEvent(QMouseEvent* e) {
    TMouseButton b = mbLeft;
    if (!ButtonOf(e->button(), b)) return;
    QPoint p = e->position().toPoint();
    TShiftState s = ShiftStateOf(e->modifiers(), e->buttons());
    SafeCall([&] {
        if (FDoubleClicks) {
            if (b == mbLeft) DblClick();
            WMMouseDown(b, s | ssDouble, p.x(), p.y());
        } else {
            // Without double clicks the second press is an ordinary press.
            WMMouseDown(b, s, p.x(), p.y());
        }
    });
}

void TControl::mouseReleaseEvent(QMouseEvent* e) {
    TMouseButton b = mbLeft;
    if (!ButtonOf(e->button(), b)) return;
    QPoint p = e->position().toPoint();
    TShiftState s = ShiftStateOf(e->modifiers(), e->buttons());
    SafeCall([&] { WMMouseUp(b, s, p.x(), p.y()); });
    // The control's menu pops up when the right button comes up over it.
    if (b == mbRight && FPopupMenu && rect().contains(p))
        SafeCall([&] {
            const QPoint at = e->globalPosition().toPoint();
            FPopupMenu->Popup(at.x(), at.y());
        });
}

void TControl::mouseMoveEvent(QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    TShiftState s = ShiftStateOf(e->modifiers(), e->buttons());
    SafeCall([&] { MouseMove(s, p.x(), p.y()); });
    // Ignored so that Qt offers the move to the parent too, which sees it in its own coordinates.
    e->ignore();
}

void TControl::contextMenuEvent(QContextMenuEvent* e) {
    // A mouse's menu waits for the right button's release (above); the
    // keyboard's menu key opens it at once.
    if (FPopupMenu && e->reason() == QContextMenuEvent::Mouse) {
        e->accept();
    } else if (FPopupMenu) {
        FPopupMenu->Popup(e->globalPos().x(), e->globalPos().y(), true);
        e->accept();
    } else {
        e->ignore();
    }
}

TRepaintsDropped::TRepaintsDropped(TControl* control)
    : FControl(control), FAlready(control->testAttribute(Qt::WA_UpdatesDisabled)) {
    if (!FAlready) FControl->setAttribute(Qt::WA_UpdatesDisabled, true);
}

TRepaintsDropped::~TRepaintsDropped() {
    if (!FAlready) FControl->setAttribute(Qt::WA_UpdatesDisabled, false);
}

// The canvas borrows a painter that lives only for this call. SafeCall stops an exception from
// paint, so EndPaint still runs before the painter is destroyed.
void PaintWithCanvas(TControl* control, TCanvas& canvas, QPaintEvent* e,
                     const std::function<void()>& paint) {
    QPainter p(control);
    canvas.SetFont(control->Font());
    canvas.BeginPaint(&p, e->region());
    SafeCall(paint);
    canvas.EndPaint();
}

// ---- TGraphicControl

TGraphicControl::TGraphicControl(TComponent* AOwner) : TPaintedControl<TControl>(AOwner) {
    // No background of its own: the parent shows through.
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAutoFillBackground(false);
}

void TGraphicControl::SetOpaque(bool v) {
    if (v == Opaque()) return;
    setAttribute(Qt::WA_OpaquePaintEvent, v);
    FParentCopyValid = false;
    update();
}

bool TGraphicControl::CanCopyParent() const {
    const QWidget* p = parentWidget();
    if (!p || !p->testAttribute(Qt::WA_OpaquePaintEvent)) return false;
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio)) return false;
    // A sibling over the control would be missing from the copy.
    for (const QObject* o : p->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && w != this && !w->isWindow() && w->isVisible() &&
            w->geometry().intersects(geometry()))
            return false;
    }
    return true;
}

void TGraphicControl::KeepParentCopy(bool keep) {
    QWidget* p = keep ? parentWidget() : nullptr;
    if (p != FCopiedParent) {
        if (FCopiedParent) FCopiedParent->removeEventFilter(this);
        FCopiedParent = p;
        if (p) p->installEventFilter(this);
        FParentCopyValid = false;
    }
    if (!keep) FParentCopy = QImage();
}

bool TGraphicControl::eventFilter(QObject* watched, QEvent* e) {
    if (watched == FCopiedParent && e->type() == QEvent::Paint) FParentCopyValid = false;
    return TPaintedControl<TControl>::eventFilter(watched, e);
}

void TGraphicControl::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ParentChange) SafeCall([this] { ParentChanged(); });
    TPaintedControl<TControl>::changeEvent(e);
}

void TGraphicControl::DrawParentCopy() {
    QPainter* painter = Canvas().Painter();
    if (!painter || !FCopiedParent) return;
    const qreal ratio = devicePixelRatioF();
    if (!FParentCopyValid || FParentCopy.size() != size() * ratio ||
        FParentCopy.devicePixelRatio() != ratio) {
        FParentCopy = QImage(size() * ratio, QImage::Format_RGB32);
        FParentCopy.setDevicePixelRatio(ratio);
        FParentCopy.fill(Qt::black);
        // The parent's paint, alone, over the control's rectangle; the paint
        // it gets for it is no change of its own.
        QWidget* p = FCopiedParent;
        FCopiedParent = nullptr;
        p->render(&FParentCopy, QPoint(), QRegion(geometry()), QWidget::RenderFlags());
        FCopiedParent = p;
        FParentCopyValid = true;
    }
    painter->drawImage(QPoint(0, 0), FParentCopy);
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
    SetWindowed(true);
}

// Owned components and child widgets are destroyed later, by the base classes, when this list no
// longer exists. Clearing FParent keeps their destructors from calling RemoveControl on it.
TWinControl::~TWinControl() {
    for (TControl* c : FControls)
        c->FParent = nullptr;
    FControls.clear();
}

void TWinControl::InsertControl(TControl* c) {
    FControls.push_back(c);
    Restack();
}

void TWinControl::RemoveControl(TControl* c) {
    FControls.erase(std::remove(FControls.begin(), FControls.end(), c), FControls.end());
}

void TWinControl::Restack() {
    // Keep the order of each kind, windowed ones above the windowless ones.
    std::vector<QWidget*> order;
    // Collected first, because raise() reorders the very list being walked. Children W1, g1, W2,
    // g2, with W windowed, end up as g1, g2, W1, W2. Other widgets, such as the caret's block, are
    // not collected and lie below these until raised again.
    for (QObject* o : ClientWidget()->children())
        if (auto* c = dynamic_cast<TControl*>(o); c && !c->IsWindowed()) order.push_back(c);
    for (QObject* o : ClientWidget()->children())
        if (auto* c = dynamic_cast<TControl*>(o); c && c->IsWindowed()) order.push_back(c);
    for (QWidget* w : order)
        w->raise();
}

// Makes the inner client widget on the first call and only resizes it afterwards. Children already
// parented are not moved into it, so the first call belongs before they are added. An inset of 2
// in a control 100 wide leaves a client 96 wide at x = 2; an inset too large leaves 0.
void TWinControl::SetClientInset(int inset) {
    if (!FClient) {
        FClient = new QWidget(this);
        FClient->setAttribute(Qt::WA_NoSystemBackground, true);
        FClient->setAutoFillBackground(false);
        // Qt drops moves without a pressed button on a widget that does not track the mouse, and
        // this one lies over the control.
        FClient->setMouseTracking(true);
    }
    FClient->setGeometry(inset, inset, qMax(0, Width() - 2 * inset), qMax(0, Height() - 2 * inset));
    // A child made after its parent is on screen stays hidden until it is shown.
    FClient->show();
}

int TWinControl::ClientWidth() const {
    return FClient ? FClient->width() : Width();
}
int TWinControl::ClientHeight() const {
    return FClient ? FClient->height() : Height();
}

void TWinControl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (FClient) {
        // The inset is stored nowhere else: the client's own x is its record.
        int inset = FClient->x();
        FClient->setGeometry(inset, inset, qMax(0, width() - 2 * inset),
                             qMax(0, height() - 2 * inset));
    }
    AlignControls();
}

// Each pass cuts its controls' space off r, in the order they were inserted, so top and bottom get
// the full width before left and right share the rest. In a 200 by 100 client, a top control 20
// high gets (0, 0, 200, 20), a left one 50 wide gets (0, 20, 50, 80), and alClient gets (50, 20,
// 150, 80).
void TWinControl::AlignControls() {
    // SetBounds on an aligned child calls back into this method; the flag ends that recursion.
    if (FAligning) return;
    FAligning = true;
    QRect r(0, 0, ClientWidth(), ClientHeight());
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : FControls) {
            if (c->Align() != pass || !c->Visible()) continue;
            switch (pass) {
            case alTop:
                c->SetBounds(r.left(), r.top(), r.width(), c->Height());
                r.setTop(r.top() + c->Height());
                break;
            case alBottom:
                // QRect's bottom() is the last row inside, hence the + 1: with 100 rows and a
                // height of 30, the top is 99 + 1 - 30 = 70 and the rest ends at row 69. The right
                // edge works the same way.
                c->SetBounds(r.left(), r.bottom() + 1 - c->Height(), r.width(), c->Height());
                r.setBottom(r.bottom() - c->Height());
                break;
            case alLeft:
                c->SetBounds(r.left(), r.top(), c->Width(), r.height());
                r.setLeft(r.left() + c->Width());
                break;
            case alRight:
                c->SetBounds(r.right() + 1 - c->Width(), r.top(), c->Width(), r.height());
                r.setRight(r.right() - c->Width());
                break;
            case alClient:
                // r is not reduced here, so several alClient controls get the same rectangle and
                // overlap.
                c->SetBounds(r.left(), r.top(), r.width(), r.height());
                break;
            default:
                break;
            }
        }
    }
    FAligning = false;
}

// A tab stop takes the keyboard from Tab and from a click; a control that is
// none takes it from neither, only from the program's SetFocus.
void TWinControl::SetTabStop(bool v) {
    FTabStop = v;
    setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
}

// The keyboard goes to the control, tab stop or not: at once in the active
// window, when its window is next activated otherwise (a window in the
// background is not brought forward).
void TWinControl::SetFocus() {
    QWidget* w = focusProxy() ? focusProxy() : this;
    w->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
    const QWidget* w = focusProxy() ? focusProxy() : this;
    return w->hasFocus();
}

void TWinControl::KeyDown(unsigned short& Key, TShiftState Shift) {
    Raise(OnKeyDown, this, Key, Shift);
}
void TWinControl::KeyUp(unsigned short& Key, TShiftState Shift) {
    Raise(OnKeyUp, this, Key, Shift);
}
void TWinControl::KeyPress(QChar& Key) {
    Raise(OnKeyPress, this, Key);
}

// The key belongs to the nearest TWinControl at or above the widget it was sent to. A plain Qt
// widget inside a control, such as the push button in TBitBtn, thus counts as that control. With
// no delivery under way, or no such control above the target, the answer is true.
bool TWinControl::HoldsKey() const {
    auto* target = qobject_cast<QWidget*>(TKeyDelivery::Target());
    if (!target) return true;
    for (QWidget* w = target; w; w = w->parentWidget())
        if (auto* c = dynamic_cast<const TWinControl*>(w)) return c == this;
    return true;
}

bool TWinControl::event(QEvent* e) {
    if (FTakesPlainKeys && e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool plain =
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right ||
            (plain && k->text().size() == 1 && k->text().at(0).isPrint())) {
            e->accept();
            return true;
        }
    }
    return TControl::event(e);
}

void TWinControl::keyPressEvent(QKeyEvent* e) {
    // A key travelling up from a focused child is passed on untouched: the
    // form still presses its default button on Enter.
    if (!HoldsKey()) {
        e->ignore();
        return;
    }
    unsigned short key = QtKeyToVirtualKey(e->key());
    TShiftState s = ShiftStateOf(e->modifiers(), Qt::NoButton);
    bool handled = false;
    SafeCall([&] {
        if (key) KeyDown(key, s);
        QString t = e->text();
        if (t.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QChar c = t.at(0);
            KeyPress(c);
            handled = true;
        }
    });
    // Enter, Escape and Tab travel on to the form, and so do the function
    // keys and the menu key, which are the window's; so does a key nothing took.
    const bool windowsKey = (key >= VK_F1 && key <= VK_F12) || key == VK_APPS;
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB || windowsKey || (!handled && !key))
        e->ignore();
}

void TWinControl::keyReleaseEvent(QKeyEvent* e) {
    unsigned short key = QtKeyToVirtualKey(e->key());
    TShiftState s = ShiftStateOf(e->modifiers(), Qt::NoButton);
    if (key && HoldsKey()) SafeCall([&] { KeyUp(key, s); });
    // The release travels up through the parents; HoldsKey keeps them from raising OnKeyUp again
    // for the same key.
    e->ignore();
}

void TWinControl::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    SafeCall([this] {
        WMSetFocus();
        Raise(OnEnter, this);
    });
}

void TWinControl::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    SafeCall([this] {
        WMKillFocus();
        Raise(OnExit, this);
    });
}

// ---- TCustomControl

TCustomControl::TCustomControl(TComponent* AOwner) : TPaintedControl<TWinControl>(AOwner) {
    // Qt no longer clears the area before painting, so a derived control has to paint each pixel
    // of the region itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void Frame3D(TCanvas& Canvas, QRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
    QPainter* p = Canvas.Painter();
    for (int i = 0; i < Width; ++i) {
        if (p && Rect.width() > 0 && Rect.height() > 0) {
            QColor top = ToQColor(TopColor), bottom = ToQColor(BottomColor);
            p->fillRect(Rect.left(), Rect.top(), Rect.width() - 1, 1, top);   // top edge
            p->fillRect(Rect.left(), Rect.top(), 1, Rect.height() - 1, top);  // left edge
            p->fillRect(Rect.right(), Rect.top(), 1, Rect.height(), bottom);  // right edge
            p->fillRect(Rect.left(), Rect.bottom(), Rect.width(), 1, bottom); // bottom edge
        }
        Rect.adjust(1, 1, -1, -1);
    }
}
