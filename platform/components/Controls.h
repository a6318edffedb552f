#pragma once
// Controls: every control is a QWidget. Windowless controls (TGraphicControl)
// draw on their parent's surface, which shows through them; windowed controls
// (TWinControl) have a window of their own, take the focus and keys, and
// always lie above their windowless siblings.
#include <QCursor>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/components/Classes.h"
#include "platform/drawing/Graphics.h"

class TWinControl;
class TPopupMenu;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and mouse buttons held, as a bit set.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                      ssDouble = 64;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, unsigned short& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Mouse cursors: negative values are the stock ones, positive values the
// program's own (see TScreen::SetCursorShape).
using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10,
                  crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15,
                  crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20,
                  crHandPoint = -21, crSizeAll = -22;

// Virtual key codes of the keys the controls react to.
constexpr unsigned short VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B,
                         VK_SPACE = 0x20, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25,
                         VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_DELETE = 0x2E,
                         VK_APPS = 0x5D, VK_F1 = 0x70, VK_F10 = 0x79, VK_F12 = 0x7B;
// VK_APPS is the menu key. Both Enter keys are VK_RETURN; 0 for a key that
// has no virtual key here.
unsigned short QtKeyToVirtualKey(int qtKey);

// The program's own numbered cursors (positive numbers), kept for the screen
// object and read by the controls that show them.
void SetProgramCursor(TCursor index, const QCursor& cursor);
bool ProgramCursor(TCursor index, QCursor& out);

// A cursor drawn as two bitmaps in the X bitmap layout (rows of whole bytes,
// the lowest bit leftmost): Bits black, Mask where the cursor shows (white
// where Bits is clear), the hot spot at (HotX, HotY).
struct TCursorBits {
    int Width = 0;
    int Height = 0;
    const unsigned char* Bits = nullptr;
    const unsigned char* Mask = nullptr;
    int HotX = 0;
    int HotY = 0;
};
// The cursor as a colour picture (a cursor made from bitmaps comes out
// empty on Wayland), each bit a whole square of device pixels at the
// screen's scale, so that it keeps its size and its crisp outline.
QCursor CreateCursorFromBits(const TCursorBits& bits);
TShiftState ShiftStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);

// While a key event is delivered, the object it was first sent to. The key
// belongs to the control that holds that object; the parents it travels up
// to only pass it on. The application sets it around every key delivery.
class TKeyDelivery {
  public:
    explicit TKeyDelivery(QObject* target) : FPrevious(FCurrent) { FCurrent = target; }
    ~TKeyDelivery() { FCurrent = FPrevious; }
    TKeyDelivery(const TKeyDelivery&) = delete;
    TKeyDelivery& operator=(const TKeyDelivery&) = delete;
    static QObject* Target() { return FCurrent; }

  private:
    QObject* FPrevious;
    static inline QObject* FCurrent = nullptr;
};

class TControl : public QWidget, public TComponent {
    Q_OBJECT
  public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* p);

    // The bounds are the widget's own (a form's are its client area's).
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const {
        SettleSize();
        return width();
    }
    int Height() const {
        SettleSize();
        return height();
    }
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    QRect BoundsRect() const { return QRect(Left(), Top(), Width(), Height()); }
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }
    QRect ClientRect() const { return QRect(0, 0, ClientWidth(), ClientHeight()); }
    // A point of the control (its top-left corner is 0, 0) on the screen.
    QPoint ClientToScreen(const QPoint& Point) const { return mapToGlobal(Point); }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign a);

    // The control's own visibility, whatever its parents'. It is kept here
    // because a new control counts as visible while Qt keeps a widget without
    // a parent hidden (it would be a window): the widget follows it once
    // placed. Qt's show(), hide() and setVisible() set this same property.
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { setVisible(v); }
    void setVisible(bool visible) override;
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }
    // Whether it can be seen as far as its window goes: it and every parent
    // are visible.
    bool Showing() const { return isVisible(); }
    // The control's own state, whatever its parents': Qt's explicit disabling.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    virtual void SetEnabled(bool e);

    // The text of the control (caption or edited text), kept by the control
    // or, where Qt edits it, by Qt's widget alone.
    virtual QString Caption() const { return FText; }
    virtual void SetCaption(const QString& s);
    QString Text() const { return Caption(); }
    void SetText(const QString& s) { SetCaption(s); }

    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor c);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);

    const QString& Hint() const { return FHint; }
    void SetHint(const QString& h);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v);
    bool ParentShowHint() const { return FParentShowHint; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor c);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* m) { FPopupMenu = m; }

    void Invalidate() { update(); }
    // Above its siblings of the same kind (a window above the others).
    void BringToFront();
    // Device pixels per design pixel where the control shows (2 on a screen
    // scaled by 2).
    qreal PixelRatio() const { return devicePixelRatioF(); }
    // Only that rectangle of the control is painted again.
    void InvalidateRect(const QRect& r) { update(r); }
    // Paints now, within the caller: no update is posted, so the event loop
    // is not woken once more to carry it out.
    void Repaint() { repaint(); }
    bool IsWindowed() const { return FWindowed; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Handlers of the mouse: by default they raise the events.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void Click();
    virtual void DblClick();

  protected:
    // The platform's own handling of a press and a release: a left press
    // begins a click, and a left release inside the control completes it.
    virtual void WMMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void WMMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void TextChanged() {}
    virtual void FontChanged();
    // Gives the font to what Qt draws inside the control (an edit's line
    // editor, a button's text); a hidden control gives it when it shows.
    // The control paints with its Font on its canvas: the widget itself
    // keeps no copy of it.
    virtual void ApplyFont() { FFontPending = false; }
    virtual void ColorChanged() { update(); }
    virtual void EnabledChanged() { update(); }
    virtual void BoundsChanged() {}
    // The accessible name follows the text; controls with a better name override.
    virtual void UpdateAccessibleName();
    void SetDoubleClicks(bool v) { FDoubleClicks = v; }
    void SetWindowed(bool v) { FWindowed = v; }
    void ApplyGeometry(const QRect& r);
    void ParentFontChanged();
    void ParentColorChanged();
    // A size worked out only once it is needed: when it is read, or when the
    // control is about to show (a hidden label need not measure its text).
    void SetSizePending(bool v) { FSizePending = v; }
    virtual void SettlePendingSize() { FSizePending = false; }
    void SettleSize() const {
        if (FSizePending) const_cast<TControl*>(this)->SettlePendingSize();
    }
    // The control is about to show.
    virtual void Shown() {}
    void showEvent(QShowEvent* e) override;

    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    friend class TWinControl;

  private:
    TWinControl* FParent = nullptr;
    TAlign FAlign = alNone;
    bool FVisible = true;
    QString FText;
    TFont FFont;
    bool FParentFont = true;
    TColor FColor = clBtnFace;
    bool FParentColor = false;
    QString FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    bool FWindowed = false;
    bool FDoubleClicks = true;
    bool FClicked = false;
    bool FApplyingParentFont = false;
    bool FSizePending = false;
    bool FFontPending = false;
};

// Drops the repaint requests a control makes while it lives, as if its whole
// client area had been painted afterwards: for a change that the control
// repaints a part of itself for.
class TRepaintsDropped {
  public:
    explicit TRepaintsDropped(TControl* control);
    ~TRepaintsDropped();
    TRepaintsDropped(const TRepaintsDropped&) = delete;
    TRepaintsDropped& operator=(const TRepaintsDropped&) = delete;

  private:
    TControl* FControl;
    bool FAlready;
};

// Runs a control's paint on its canvas, with the control's font and the
// region being repainted; an error goes to the default error handler.
void PaintWithCanvas(TControl* control, TCanvas& canvas, QPaintEvent* e,
                     const std::function<void()>& paint);

// The canvas and the paint handler of a control that paints itself, windowed
// or not: Qt's paint event runs Paint on the canvas.
template <typename Base> class TPaintedControl : public Base {
  public:
    explicit TPaintedControl(TComponent* AOwner) : Base(AOwner) {}
    TCanvas& Canvas() { return FCanvas; }

  protected:
    virtual void Paint() {}
    void paintEvent(QPaintEvent* e) override {
        PaintWithCanvas(this, FCanvas, e, [this] { Paint(); });
    }

  private:
    TCanvas FCanvas;
};

// A control without a window: painted on the parent's surface.
class TGraphicControl : public TPaintedControl<TControl> {
    Q_OBJECT
  public:
    explicit TGraphicControl(TComponent* AOwner);

  protected:
    // Opaque: the control paints every pixel itself, so the parent is not
    // painted again beneath it.
    bool Opaque() const { return testAttribute(Qt::WA_OpaquePaintEvent); }
    void SetOpaque(bool v);
    // A control that its parent shows through may keep a copy of what the
    // parent paints beneath it and paint that itself, as an opaque control
    // paints its colour: it then repaints alone, not the parent as well. It
    // can over a parent that paints all it shows by itself, at a whole pixel
    // ratio (where the copy is the same pixels), with no sibling over it.
    bool CanCopyParent() const;
    // Keeps the copy, taken again at the first paint after the parent
    // paints; or drops it.
    void KeepParentCopy(bool keep);
    bool KeepsParentCopy() const { return FCopiedParent && FCopiedParent == parentWidget(); }
    // Paints the copy on the canvas, taking it first where it is stale.
    void DrawParentCopy();
    // The control was given another parent.
    virtual void ParentChanged() {}

    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QImage FParentCopy;
    bool FParentCopyValid = false;
    QPointer<QWidget> FCopiedParent;
};

// A control with a window of its own.
class TWinControl : public TControl {
    Q_OBJECT
  public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int i) const { return FControls.at(static_cast<size_t>(i)); }
    // The widget that children live in: the control itself, or an inner
    // client area where the control has a border.
    QWidget* ClientWidget() { return FClient ? FClient : this; }
    int ClientWidth() const override;
    int ClientHeight() const override;

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v);
    // The left and right arrows and the characters typed without Ctrl, Alt
    // or Meta go to the control while it has the focus, before any shortcut
    // of its window (a window's V or N stays a letter in the control).
    bool TakesPlainKeys() const { return FTakesPlainKeys; }
    void SetTakesPlainKeys(bool v) { FTakesPlainKeys = v; }
    virtual void SetFocus();
    bool Focused() const;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    virtual void KeyDown(unsigned short& Key, TShiftState Shift);
    virtual void KeyUp(unsigned short& Key, TShiftState Shift);
    virtual void KeyPress(QChar& Key);

    // Lays out the aligned children and puts windowed children above
    // windowless ones.
    void AlignControls();
    void Restack();

  protected:
    // Whether the key being delivered is this control's own: it holds the
    // focus (or the key was sent to it), rather than a child of it.
    bool HoldsKey() const;
    // Gives the control an inner client area inset by the given border.
    void SetClientInset(int inset);
    virtual void WMSetFocus() {}
    virtual void WMKillFocus() {}
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    friend class TControl;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    std::vector<TControl*> FControls;
    QWidget* FClient = nullptr;
    bool FTabStop = false;
    bool FTakesPlainKeys = false;
    bool FAligning = false;
};

// A windowed control that paints itself on its own canvas.
class TCustomControl : public TPaintedControl<TWinControl> {
    Q_OBJECT
  public:
    explicit TCustomControl(TComponent* AOwner);
};

// Draws a 3-D frame Width pixels wide on the outside of Rect and shrinks Rect by it.
void Frame3D(TCanvas& Canvas, QRect& Rect, TColor TopColor, TColor BottomColor, int Width);
