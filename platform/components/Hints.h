#pragma once
// Hints: the pop-up window that shows a control's hint, the class of that
// window (replaceable, one instance owned by the application), and the
// machinery that shows a hint once the mouse has rested on a control that
// asks for hints, and hides it when the mouse leaves, clicks or a key goes down.
#include <QRect>
#include <QString>

#include "platform/components/Controls.h"

// What a hint window asks for when its window is made.
constexpr unsigned WS_BORDER = 0x00800000;
constexpr unsigned CS_SAVEBITS = 0x0800;
struct TCreateParams {
    unsigned Style = 0;
    unsigned WindowClassStyle = 0;
};

// The standard hint window: a bordered rectangle in the application's hint
// colour with the text inside.
class THintWindow : public TCustomControl {
    Q_OBJECT
  public:
    explicit THintWindow(TComponent* AOwner);

    // The rectangle the hint needs: its text word-wrapped at most MaxWidth
    // wide on this window's canvas, plus a margin.
    virtual QRect CalcHintRect(int MaxWidth, const QString& AHint);
    // Shows the hint Text; Rect is the rectangle CalcHintRect gave, moved
    // next to the mouse cursor on the screen.
    virtual void ShowBalloon(const QRect& Rect, const QString& Text);
    void HideHint() { SetVisible(false); }
    // A window of any shape: what it leaves unpainted shows the desktop
    // beneath (a balloon's rounded corners and pointer).
    void SetShaped(bool v);

  protected:
    virtual void CreateParams(TCreateParams& Params);
    // Makes the window the first time it is needed, as CreateParams asks.
    void HandleNeeded();
    void Paint() override;
    // Paints without resetting the canvas font: the hint font stays on it.
    void paintEvent(QPaintEvent* e) override;

  private:
    bool FHandleCreated = false;
    bool FBorder = true;
};

// The class of hint window the application creates.
using THintWindowClass = THintWindow* (*)(TComponent* AOwner);
template <typename T> THintWindow* HintWindowClassOf(TComponent* AOwner) {
    return new T(AOwner);
}
extern THintWindowClass HintWindowClass;

// A copy of the screen area r as the display shows it, in the screen's device
// pixels with their device pixel ratio, or a null image where no true copy
// can be had (Wayland, a compositing manager, XWayland).
QImage CopyScreenArea(const QRect& r);
// Makes CopyScreenArea refuse as a compositing desktop does, wherever the
// program runs (tests see the balloon that such a desktop gets).
void SetScreenCopyRefused(bool refused);

// Whether a hint of this control may show: its own ShowHint, or its
// parent's when it takes its parent's.
bool ControlShowsHint(const TControl* c);

// The control under a screen point, disabled ones included; none when the
// point lies on no control of the program.
TControl* FindControlAt(const QPoint& screenPos);

// What the hint machinery asks of the application, which keeps the hint
// settings: how long the mouse must rest before a hint shows, and the window
// that shows hints (none while hints are off).
struct THintSource {
    int (*Pause)() = nullptr;
    THintWindow* (*Window)() = nullptr;
};

// Started and stopped with the application object.
void StartHints(THintSource source);
void StopHints();
// Hides the hint being shown; the mouse must rest again for the next one.
void CancelHints();
