#include "platform/WindowSystem.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "platform/Forms.h"

namespace WindowSystem {

namespace {
bool g_screenCopyRefused = false;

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

bool IsWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool ScreenCopyIsReal() {
    if (g_screenCopyRefused || IsWayland()) return false;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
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

void CentreTopLevel(QWidget* window) {
    if (!window || IsWayland()) return;
    const QRect area =
        AvailableArea(window->isVisible() ? window->geometry().center()
                                          : (Application && Application->MainForm()
                                                 ? Application->MainForm()->geometry().center()
                                                 : QCursor::pos()));
    if (area.isEmpty()) return;
    // The frame is known once the window manager has framed the window; the
    // first time it is guessed from the window manager's usual title bar.
    QRect frame = window->frameGeometry(), client = window->geometry();
    QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                     frame.right() - client.right(), frame.bottom() - client.bottom());
    if (margins.isNull() && !window->testAttribute(Qt::WA_WState_Visible)) {
        const int title = window->fontMetrics().height() + 8;
        margins = QMargins(1, title, 1, 1);
    }
    const QPoint frameAt = CentredFramePosition(window->size().grownBy(margins), area);
    // The client area's place: the frame's corner is where the window manager puts it.
    window->setGeometry(QRect(frameAt + QPoint(margins.left(), margins.top()), window->size()));
}

QWidget* OpeningWindow(const QWidget* dialog) {
    QWidget* w = QApplication::activeWindow();
    if (!w || w == dialog || !w->isVisible()) w = Application ? Application->MainForm() : nullptr;
    if (w == dialog || (w && !w->isVisible())) return nullptr;
    return w;
}

void SetTransientParent(QWidget* dialog, QWidget* parent) {
    if (!dialog) return;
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
class TFixedFrameGuard : public QObject {
  public:
    explicit TFixedFrameGuard(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != window_ || !IsWayland()) return false;
        if (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest ||
            e->type() == QEvent::Resize) {
            LetGrow();
            // A message box fixes its size again as it lays itself out.
            QMetaObject::invokeMethod(
                this, [this] { LetGrow(); }, Qt::QueuedConnection);
        } else if (e->type() == QEvent::WindowStateChange &&
                   (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            QMetaObject::invokeMethod(
                this, [this] { window_->setWindowState(Qt::WindowNoState); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void LetGrow() {
        if (window_->minimumSize() == window_->maximumSize())
            window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    QWidget* window_;
};
} // namespace

void GuardFixedFrame(QWidget* window) {
    if (window) new TFixedFrameGuard(window);
}

void Activate(QWidget* window) {
    if (!window || !window->isVisible()) return;
    window->raise();
    window->activateWindow();
}

} // namespace WindowSystem
