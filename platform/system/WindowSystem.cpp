#include "platform/system/WindowSystem.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace WindowSystem {

namespace {
bool g_screenCopyRefused = false;
// The program's window that came to the front last: the one that was just
// shown, or the one the player went to.
QPointer<QWidget> g_front;
// The program's main window.
QPointer<QWidget> g_main;
// The window that the keyboard was last handed back to, and since when.
QPointer<QWidget> g_handBackTo;
QElapsedTimer g_handBack;

// How long a compositor may take to grant a box's request for the keyboard.
constexpr int kGrantPause = 250;

// A click on a window that a box blocks brings that window to the front on
// every compositor; where the compositor then does not grant the box's
// request for the keyboard (sway only marks it urgent), the box and the
// windows it belongs to would stay hidden behind the window clicked, and
// the game would seem stuck. They are shown afresh, parents first, which
// puts them back on top with the keyboard: a window newly shown is given
// both. The box stays open: its wait ends only when it is answered.
void ShowAfreshIfRefused(QWindow* clicked, QWidget* box) {
    if (!IsWayland()) return;
    QTimer::singleShot(kGrantPause, qApp, [clicked = QPointer<QWindow>(clicked),
                                           box = QPointer<QWidget>(box)] {
        if (!clicked || !box || !box->isVisible() || QApplication::activeModalWidget() != box ||
            QGuiApplication::focusWindow() != clicked)
            return;
        std::vector<QWidget*> above{box.data()};
        for (QWidget* p = TransientParent(box); p && p != g_main && p->windowHandle() != clicked;
             p = TransientParent(p))
            above.push_back(p);
        for (auto it = above.rbegin(); it != above.rend(); ++it) {
            SettleBeforeHide(*it);
            (*it)->hide();
            (*it)->show();
        }
    });
}

// A window closed by its close box, a key or a call to close() hides once
// its last picture is shown: the close event comes before the hiding.
class TSettleOnClose : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close && o->isWidgetType())
            SettleBeforeHide(static_cast<QWidget*>(o));
        return false;
    }
};

void FollowTheFront() {
    static bool following = false;
    if (following || !qApp) return;
    following = true;
    if (IsWayland()) qApp->installEventFilter(new TSettleOnClose(qApp));
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* w) {
        if (w && QApplication::activeWindow()) g_front = QApplication::activeWindow();
        // A compositor may give the keyboard to a window of its choosing
        // once a dialog has gone, before it takes the game's request to
        // hand it back (KWin): that window is asked for again, once.
        QWidget* back = g_handBackTo.data();
        if (back && w && g_handBack.isValid() && g_handBack.elapsed() < 500 && back->isVisible() &&
            back->windowHandle() != w && !QApplication::activeModalWidget()) {
            g_handBackTo = nullptr;
            Activate(back);
        } else if (back && back->windowHandle() == w) {
            g_handBackTo = nullptr;
        }
        // A click on a window that a box blocks gives it the keyboard where
        // the compositor decides (mutter, KWin): the box asks for it back.
        QWidget* box = QApplication::activeModalWidget();
        QWindow* boxWindow = box && box->isVisible() ? box->windowHandle() : nullptr;
        if (w && boxWindow && w != boxWindow && w->transientParent() != boxWindow &&
            w->type() != Qt::ToolTip && w->type() != Qt::Popup) {
            Activate(box);
            ShowAfreshIfRefused(w, box);
        }
    });
}

// A compositing manager of the X display owns this selection while it runs.
bool XCompositingManagerRuns() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    static const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr);
    if (!atom) return false;
    bool owned = false;
    if (atom->atom != XCB_ATOM_NONE) {
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
    }
    std::free(atom);
    return owned;
}
} // namespace

void PrepareConnection() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

bool IsWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool ScreenCopyIsReal() {
    if (g_screenCopyRefused || IsWayland()) return false;
    // Elsewhere than on X (the tests' offscreen screen) the copy is what is drawn.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    // XWayland: the Wayland compositor draws the screen, the X server's copy is black.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return false;
    // Asked at each use: a compositing manager may start or stop while the game runs.
    return !XCompositingManagerRuns();
}

void SetScreenCopyRefused(bool refused) {
    g_screenCopyRefused = refused;
}

QPixmap GrabScreen(const QRect& r) {
    if (!ScreenCopyIsReal() || r.isEmpty()) return QPixmap();
    QScreen* s = QGuiApplication::screenAt(r.center());
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return QPixmap();
    // The screen's own coordinates are relative to its corner.
    const QPoint at = r.topLeft() - s->geometry().topLeft();
    return s->grabWindow(0, at.x(), at.y(), r.width(), r.height());
}

QPoint CursorPos() {
    // On Wayland Qt knows the pointer only over the program's own windows,
    // in the coordinates it gives them; that is where hints are asked for.
    return QCursor::pos();
}

QRect AvailableArea(const QPoint& on) {
    QScreen* s = QGuiApplication::screenAt(on);
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

QPoint CentredFramePosition(const QSize& outer, const QRect& area) {
    QPoint p(area.left() + (area.width() - outer.width()) / 2,
             area.top() + (area.height() - outer.height()) / 2);
    // Kept whole on the area: first its right and bottom edges, then its
    // left and top, which win when the window is larger than the area.
    p.setX(qMin(p.x(), area.right() + 1 - outer.width()));
    p.setY(qMin(p.y(), area.bottom() + 1 - outer.height()));
    p.setX(qMax(p.x(), area.left()));
    p.setY(qMax(p.y(), area.top()));
    return p;
}

namespace {
// The window manager's frame around a window, once it has framed it (a
// window not shown yet has none that can be trusted).
QMargins FrameMargins(const QWidget* w) {
    if (!w->isVisible()) return QMargins();
    const QRect frame = w->frameGeometry(), client = w->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

void PlaceFrame(QWidget* window, const QMargins& margins, const QRect& area) {
    const QPoint frameAt = CentredFramePosition(window->size().grownBy(margins), area);
    if (!window->isVisible()) {
        // Not shown yet: the position asked for is the frame's corner.
        window->move(frameAt);
        return;
    }
    // The client area's place, its frame around it.
    window->setGeometry(QRect(frameAt + QPoint(margins.left(), margins.top()), window->size()));
}
} // namespace

void CentreTopLevel(QWidget* window) {
    if (!window || IsWayland()) return;
    QWidget* main = g_main.data();
    const QRect area = AvailableArea(window->isVisible()      ? window->geometry().center()
                                     : main && main != window ? main->geometry().center()
                                                              : QCursor::pos());
    if (area.isEmpty()) return;
    const QMargins margins = FrameMargins(window);
    PlaceFrame(window, margins, area);
    if (!margins.isNull()) return;
    // Not framed yet: the frame's size is known only once the window manager
    // has put it around the shown window. Then the window is placed again, so
    // that the frame, title bar included, lies on the area. Without a window
    // manager no frame comes and the window stays where it is.
    const QString name = QStringLiteral("lexidorFramePlacement");
    if (window->findChild<QTimer*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* timer = new QTimer(window);
    timer->setObjectName(name);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, window, [window, timer, area, tries = 0]() mutable {
        const QMargins framed = FrameMargins(window);
        if (window->isVisible() && !framed.isNull()) {
            PlaceFrame(window, framed, area);
            timer->deleteLater();
        } else if (++tries >= 40) {
            timer->deleteLater();
        }
    });
    timer->start();
}

void SetMainWindow(QWidget* window) {
    g_main = window;
}

QWidget* OpeningWindow(const QWidget* dialog) {
    // A window shown a moment ago is not active yet where a window manager
    // decides: the window at the front counts.
    QWidget* w = g_front && g_front->isVisible() ? g_front.data() : QApplication::activeWindow();
    if (!w || w == dialog || !w->isVisible()) w = g_main.data();
    if (w == dialog || (w && !w->isVisible())) return nullptr;
    return w;
}

void SetTransientParent(QWidget* dialog, QWidget* parent) {
    if (!dialog) return;
    // X11 window managers keep only a dialog above its parent
    // (WM_TRANSIENT_FOR is set for dialogs alone). Changing the type makes
    // the window anew: done once, before it shows.
    if (parent && dialog->windowType() == Qt::Window && !dialog->isVisible())
        dialog->setWindowFlags((dialog->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    dialog->winId(); // the window must exist to be given a parent
    if (QWindow* win = dialog->windowHandle())
        win->setTransientParent(parent && parent != dialog ? parent->window()->windowHandle()
                                                           : nullptr);
}

QWidget* TransientParent(const QWidget* dialog) {
    QWindow* win = dialog ? dialog->windowHandle() : nullptr;
    QWindow* parent = win ? win->transientParent() : nullptr;
    if (!parent) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == parent && w->isVisible()) return w;
    return nullptr;
}

namespace {
// Keeps a fixed-size window at its design size on Wayland. The fixed size
// (minimum = maximum) stays: compositors float such a window and offer no
// maximise. Qt's own title bar still has a maximise button, though, and a
// compositor that maximises a window ends its client when the next picture
// does not have the size it asked for (weston): while the window itself asks
// to be maximised, the fixed size is lifted, and it is put back once the
// compositor has undone the maximised state, which the game undoes at once.
// A maximised or full-screen state that the compositor imposes (its own
// command) is undone the same way; a smaller picture is allowed there.
class TFixedFrameGuard : public QObject {
  public:
    explicit TFixedFrameGuard(QWidget* window) : QObject(window), FWindow(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // On every window system: an X11 window manager's full-screen order
        // (wmctrl -b add,fullscreen) would leave the window at the screen's
        // corner without its frame.
        if (o == FWindow && e->type() == QEvent::WindowStateChange &&
            (FWindow->windowState() & kEnlarged)) {
            QMetaObject::invokeMethod(
                this, [this] { FWindow->setWindowState(Qt::WindowNoState); },
                Qt::QueuedConnection);
        }
        if (!IsWayland()) return false;
        if (o == FWindow) {
            if (e->type() == QEvent::Show) Follow(FWindow->windowHandle());
        } else if (o == FHandle && e->type() == QEvent::WindowStateChange && e->spontaneous()) {
            // What the compositor configured, reported right after the
            // state's signal when the change is the compositor's.
            FCompositorReported = true;
            if (!FLifted) return false;
            if (FHandle->windowStates() & kEnlarged)
                FSawEnlarged = true;
            else if (FSawEnlarged)
                QMetaObject::invokeMethod(
                    this, [this] { PutBack(); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    static constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

    void Follow(QWindow* handle) {
        if (!handle || handle == FHandle) return;
        if (FHandle) {
            FHandle->removeEventFilter(this);
            QObject::disconnect(FStateConnection);
        }
        FHandle = handle;
        handle->installEventFilter(this);
        FStateConnection = connect(handle, &QWindow::windowStateChanged, this,
                                   [this](Qt::WindowState state) { StateAsked(state); });
    }

    void StateAsked(Qt::WindowState state) {
        // Full screen is the compositor's alone (Qt's title bar has no
        // button for it), and a smaller picture is allowed there.
        if (!(state & Qt::WindowMaximized) || FLifted) return;
        // The compositor's own change is followed at once by its report; a
        // change the window asked for (its title bar's button) is not.
        FCompositorReported = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!FCompositorReported && FHandle &&
                    (FHandle->windowStates() & Qt::WindowMaximized))
                    Lift();
            },
            Qt::QueuedConnection);
    }

    void Lift() {
        if (FLifted || FWindow->minimumSize() != FWindow->maximumSize()) return;
        FLifted = true;
        FSawEnlarged = false;
        FFixed = FWindow->maximumSize();
        FWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void PutBack() {
        if (!FLifted) return;
        FLifted = false;
        FWindow->setMaximumSize(FFixed);
    }

    QWidget* FWindow;
    QPointer<QWindow> FHandle;
    QMetaObject::Connection FStateConnection;
    QSize FFixed;
    bool FLifted = false;
    bool FSawEnlarged = false;
    bool FCompositorReported = false;
};

// The window whose activation is asked for at the end of the event handler
// that is running, and whether that asking is on its way.
QPointer<QWidget> g_toActivate;
bool g_activationPosted = false;

void Raise(QWidget* window) {
    window->raise();
    // Asked of the window itself: Qt counts a dialog as active already while
    // the window it belongs to is, and activateWindow does nothing then.
    if (QWindow* handle = window->windowHandle())
        handle->requestActivate();
    else
        window->activateWindow();
}

// While a box is open every other window waits for it: the box is the one
// to activate.
QWidget* UnblockedWindow(QWidget* window) {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible() || box == window) return window;
    QWindow* handle = window->windowHandle();
    if (handle && handle->transientParent() == box->windowHandle()) return window;
    return box;
}

void ActivateNow() {
    g_activationPosted = false;
    QWidget* window = g_toActivate.data();
    g_toActivate = nullptr;
    if (window && window->isVisible()) Raise(UnblockedWindow(window));
}
} // namespace

void GuardFixedFrame(QWidget* window) {
    if (window) new TFixedFrameGuard(window);
}

void Activate(QWidget* window) {
    FollowTheFront();
    if (!window || !window->isVisible()) return;
    g_front = window;
    // One handler may show a window and hide another, each asking: only the
    // last window asked for is activated, once, when the handler is over. Two
    // requests in a row leave the first window active on some desktops.
    g_toActivate = window;
    if (g_activationPosted) return;
    g_activationPosted = true;
    QMetaObject::invokeMethod(qApp, &ActivateNow, Qt::QueuedConnection);
}

namespace {
// The longest wait for a window's last frame before it hides: the
// compositor answers within a frame or two while the window shows, a few
// tenths of a second on a busy machine; a window it does not show at all
// may get no answer, or one a second.
constexpr int kFrameWait = 1000;

// Takes the updates that Qt delivers to a window once its pending frame is
// done (at once when none is): the window is about to hide, nothing of it is
// painted again. The first may come from the answer to an older frame, whose
// handling was still queued when the last one was asked for; the second,
// asked once the first came, is delivered only with no frame on its way.
class TLastFrameDone : public QObject {
  public:
    TLastFrameDone(QWindow* window, QEventLoop& wait) : FWindow(window), FWait(wait) {
        window->installEventFilter(this);
        window->requestUpdate();
    }
    bool Done = false;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != FWindow || e->type() != QEvent::UpdateRequest) return false;
        if (++FSeen < 2) {
            FWindow->requestUpdate();
        } else {
            Done = true;
            FWait.quit();
        }
        return true;
    }

  private:
    QWindow* FWindow;
    QEventLoop& FWait;
    int FSeen = 0;
};

// The window whose last frame was awaited in the event handler that is
// running: asked again before it hides, nothing is awaited anew.
QPointer<QWidget> g_settled;
} // namespace

void SettleBeforeHide(QWidget* window) {
    if (!IsWayland() || !window || !window->isWindow() || !window->isVisible()) return;
    if (g_settled == window) return;
    QWindow* handle = window->windowHandle();
    if (!handle || !handle->handle()) return;
    // No picture of its own after the last one: the answer awaited is for it.
    const bool updates = window->updatesEnabled();
    window->setUpdatesEnabled(false);
    QEventLoop wait;
    TLastFrameDone done(handle, wait);
    QTimer::singleShot(kFrameWait, &wait, &QEventLoop::quit);
    if (!done.Done) wait.exec(QEventLoop::ExcludeUserInputEvents);
    window->setUpdatesEnabled(updates);
    g_settled = window;
    QMetaObject::invokeMethod(
        qApp, [] { g_settled = nullptr; }, Qt::QueuedConnection);
}

void HandBack(QWidget* closing, QWidget* to) {
    FollowTheFront();
    // A window shown by the same handler goes first.
    if (g_activationPosted && g_toActivate && g_toActivate != closing && g_toActivate != to &&
        g_toActivate->isVisible())
        return;
    if (!to || to == closing || !to->isVisible()) return;
    g_toActivate = nullptr;
    g_front = to;
    g_handBackTo = to;
    g_handBack.start();
    Raise(to);
}

} // namespace WindowSystem
