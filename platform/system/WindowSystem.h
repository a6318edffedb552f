#pragma once
// Everything that depends on the window system the program runs on: an X
// server (with or without a window manager and a compositing manager, or
// XWayland inside a Wayland session) or a Wayland compositor. The rest of
// the program asks here and never tests the platform itself.
#include <QPixmap>
#include <QPoint>
#include <QRect>

class QWidget;

namespace WindowSystem {

// Settles how the program talks to the window system; to be called before
// the application is made. On X, Qt's images then reach the server in the
// request itself rather than through shared memory, unless the environment
// names QT_XCB_NO_MITSHM already (any value of it turns shared memory off):
// for the small areas that the program repaints while it runs (a moving
// caption), the shared memory's fences and round trips cost more than the
// copy they spare.
void PrepareConnection();

// Qt's native Wayland platform: top-level windows are placed by the
// compositor, and no program reads another's pixels.
bool IsWayland();

// Whether the pixels that a screen copy gives are what the player sees: on
// an X server only when no compositing manager owns it (no _NET_WM_CM_S0
// owner) and it is not XWayland (no WAYLAND_DISPLAY); never on Wayland; on
// the offscreen screen of the tests always. Elsewhere a copy reads black or
// is refused, and a window that must show what lies beneath
// it is drawn with per-pixel transparency instead.
bool ScreenCopyIsReal();
// Makes ScreenCopyIsReal answer no wherever the program runs, as under a
// compositor (tests see the balloon that such a desktop gets).
void SetScreenCopyRefused(bool refused);
// The screen's pixels in r (device-independent pixels), or a null pixmap
// where ScreenCopyIsReal says no.
QPixmap GrabScreen(const QRect& r);

// The mouse cursor's position on the screen.
QPoint CursorPos();

// The part of the screen that windows may use (without panels and docks)
// of the screen that holds the point.
QRect AvailableArea(const QPoint& on);
// Where a top-level window whose frame is `outer` goes when centred in the
// available area `area`: centred, then moved to keep it whole on the area,
// and when it is larger than the area its top-left corner stays on it (the
// title bar and what lies under it can be reached).
QPoint CentredFramePosition(const QSize& outer, const QRect& area);
// Centres a top-level window in the available area of its screen and keeps
// it on it. Where the compositor places windows itself (Wayland) nothing is
// done.
void CentreTopLevel(QWidget* window);

// The program's main window, which the application names: dialogs are
// centred on its screen and opened over it when nothing else is in front.
void SetMainWindow(QWidget* window);
// The program's window that opens a dialog now: the active one, or else the
// main window; none when that would be the dialog itself.
QWidget* OpeningWindow(const QWidget* dialog);
// Makes the dialog a transient child of parent (WM_TRANSIENT_FOR on X11,
// xdg_toplevel.set_parent on Wayland): it stays above it, the window manager
// or compositor keeps them together, and it cannot be lost behind it. To be
// called before each showing, when the window that opens it is known.
void SetTransientParent(QWidget* dialog, QWidget* parent);
// The window a dialog was given by SetTransientParent, if it still shows.
QWidget* TransientParent(const QWidget* dialog);
// Keeps a fixed-size window at its design size and in its frame: a
// maximised or full-screen state that the window manager or compositor
// imposes is undone at once, on X11 as on Wayland. Where the window system
// draws no frame of its own (Wayland) the fixed size stays, so that
// compositors float the window and offer no maximise. Qt's title bar there
// has a maximise button whatever the window asks for, and a compositor ends
// a client whose maximised window keeps a smaller size: while the window
// itself asks to be maximised the fixed size is lifted, until the
// compositor has undone it.
void GuardFixedFrame(QWidget* window);

// Raises a window and gives it the keyboard (on Wayland: as far as the
// compositor agrees), once the event handler that is running is over: when
// several windows are asked for meanwhile, only the last one.
void Activate(QWidget* window);
// Gives the keyboard back to the window `to` as the window `closing` is
// about to close, while it still has the keyboard: a compositor grants the
// request of the window that has it (xdg_activation_v1), not of one gone. A
// window shown by the handler that is running keeps its turn.
void HandBack(QWidget* closing, QWidget* to);

// To be called right before a top-level window hides. On Wayland, waits
// until the compositor has shown the window's last picture (its frame
// callback has come and Qt has handled it), the window's own painting held
// meanwhile, for a second at most. Qt 6.4's Wayland client ends
// a window's pending frame callback from two threads at once when the window
// hides just as the compositor's answer for it comes in, and libwayland then
// aborts the program (wl_proxy_unref: refcount > 0); a window whose last
// frame is done has none pending. Input waits meanwhile; elsewhere nothing
// is done.
void SettleBeforeHide(QWidget* window);

} // namespace WindowSystem
