/*
 * Works out whether a top-level window can be seen from Qt's events and, on X11, the server's
 * visibility notices. Each window has one sight, kept in a dynamic property, that filters the
 * events of the widget and its native window. A process-wide filter finds the sight for an X
 * window id and passes it the covered state. Both paths end in Update, which signals only a real
 * change; without an X connection FCovered stays false.
 */
#include "platform/system/WindowSight.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {
const char kProperty[] = "lexidor.sight";
} // namespace

// Hands the X server's visibility notices to the sights of the windows.
class TCoverageFilter : public QAbstractNativeEventFilter {
  public:
    // One for the process, installed in the application of the moment; never
    // freed, as the application may be gone before the end of the process.
    static TCoverageFilter& Instance() {
        static auto* filter = new TCoverageFilter;
        // FApp turns null when its application is destroyed, so a later application gets the
        // filter too, even at the same address.
        if (filter->FApp != QCoreApplication::instance()) {
            filter->FApp = QCoreApplication::instance();
            filter->FApp->installNativeEventFilter(filter);
        }
        return *filter;
    }
    // Keyed by X window id. The pointer turns null when the sight goes with its window, so a late
    // notice is ignored.
    QHash<unsigned, QPointer<TWindowSight>> sights;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client; masking it off leaves the event's
        // type.
        if ((e->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY) return false;
        auto* v = reinterpret_cast<xcb_visibility_notify_event_t*>(e);
        if (TWindowSight* sight = sights.value(v->window))
            sight->SetCovered(v->state == XCB_VISIBILITY_FULLY_OBSCURED);
        return false;
    }

  private:
    QPointer<QCoreApplication> FApp;
};

TWindowSight* TWindowSight::Of(QWidget* widget) {
    QWidget* window = widget->window();
    auto* sight = window->property(kProperty).value<TWindowSight*>();
    if (!sight) {
        sight = new TWindowSight(window);
        window->setProperty(kProperty, QVariant::fromValue(sight));
    }
    return sight;
}

bool TWindowSight::IsOf(const QWidget* widget) const {
    return widget && widget->window() == FWindow;
}

TWindowSight::TWindowSight(QWidget* window) : QObject(window), FWindow(window) {
    FWindow->installEventFilter(this);
    // Without a native window yet, eventFilter does this at the first WinIdChange or Show.
    if (FWindow->windowHandle()) {
        FWindow->windowHandle()->installEventFilter(this);
        WatchCoverage();
    }
    FSeen = Seen();
}

bool TWindowSight::Seen() const {
    const QWindow* handle = FWindow->windowHandle();
    return FWindow->isVisible() && !FWindow->isMinimized() && handle && handle->isExposed() &&
           !FCovered;
}

void TWindowSight::WhenSeen(QObject* context, std::function<void()> f) {
    if (Seen()) {
        f();
        return;
    }
    auto* once = new QObject(this);
    connect(this, &TWindowSight::SeenChanged, once,
            [once, context = QPointer<QObject>(context), f = std::move(f)](bool seen) {
                if (!seen) return;
                // Deleting once ends the connection before f runs, so a change of sight caused by
                // f can't call it again.
                delete once;
                if (context) f();
            });
}

bool TWindowSight::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::WinIdChange:
    case QEvent::Show:
        // The native window exists from the first show, and may be made anew.
        if (watched == FWindow && FWindow->windowHandle()) {
            FWindow->windowHandle()->removeEventFilter(this);
            FWindow->windowHandle()->installEventFilter(this);
            WatchCoverage();
        }
        Update();
        break;
    case QEvent::Hide:
    case QEvent::Expose:
    case QEvent::WindowStateChange:
        Update();
        break;
    default:
        break;
    }
    return false;
}

void TWindowSight::WatchCoverage() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    // internalWinId gives 0 when there is no native window, where winId would create one.
    const auto id = static_cast<unsigned>(FWindow->internalWinId());
    if (!c || !id) return;
    if (id != FWatchedWindow) {
        TCoverageFilter& filter = TCoverageFilter::Instance();
        filter.sights.remove(FWatchedWindow);
        FWatchedWindow = id;
        // The old native window's state says nothing about the new one, which counts as uncovered
        // until a notice comes.
        FCovered = false;
        filter.sights.insert(id, this);
    }
    // Qt's own events for the window, and the visibility notices besides
    // (asked again at each show: Qt sets the mask anew when flags change).
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    if (!a) return;
    // The request replaces this client's whole mask, so the bits Qt has set are kept; without them
    // Qt would lose its events.
    const uint32_t mask = a->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(a);
    xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
}

void TWindowSight::SetCovered(bool covered) {
    FCovered = covered;
    Update();
}

void TWindowSight::Update() {
    const bool seen = Seen();
    if (seen == FSeen) return;
    // Stored before the signal, so that a slot that leads back here compares with the new state.
    FSeen = seen;
    emit SeenChanged(seen);
}
