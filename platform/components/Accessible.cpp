#include "platform/components/Accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <limits>

#include "platform/components/Buttons.h"
#include "platform/components/ExtCtrls.h"
#include "platform/components/Gauges.h"
#include "platform/components/StdCtrls.h"
#include "platform/system/HelpViewer.h"
#include "platform/system/System.h"

namespace {

// What a control says of itself, kept on the widget so that the interface
// reads it when asked: the interface may be made before the control has
// finished its constructor.
constexpr const char* kRole = "lexidorAccessibleRole";
constexpr const char* kName = "lexidorAccessibleName";
constexpr const char* kDescription = "lexidorAccessibleDescription";
constexpr const char* kKeys = "lexidorAccessibleKeys";
constexpr const char* kFocusable = "lexidorAccessibleFocusable";
constexpr const char* kAnnouncer = "lexidorAnnouncer";

// When the player last pressed a key and when something was last told, on
// the monotonic clock; none yet.
constexpr qint64 kNever = std::numeric_limits<qint64>::min() / 2;
qint64 lastKeyMs = kNever;
qint64 lastToldMs = kNever;
std::function<void(QWidget*, const QString&)> announcementListener;

// Serves controls that were given no role by SetRole. The window test comes first, so a top-level
// widget is a Window whatever its class.
QAccessible::Role DefaultRole(QWidget* w) {
    if (w->isWindow()) return QAccessible::Window;
    if (qobject_cast<TLabel*>(w)) return QAccessible::StaticText;
    if (qobject_cast<TOfficeButton*>(w)) return QAccessible::Button;
    if (qobject_cast<TGroupBox*>(w)) return QAccessible::Grouping;
    if (qobject_cast<TImage*>(w)) return QAccessible::Graphic;
    if (qobject_cast<TGauge*>(w)) return QAccessible::ProgressBar;
    return QAccessible::Client;
}

class TAccessibleControl : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit TAccessibleControl(QWidget* w) : QAccessibleWidget(w) {}

    // A gauge tells its percentage as a value, read from it when asked.
    void* interface_cast(QAccessible::InterfaceType t) override {
        // Every object of this class inherits the value interface, but only a gauge admits to it.
        // The cast matters: the second base lies at another address than the object itself, and a
        // void pointer can't be adjusted later.
        if (t == QAccessible::ValueInterface && qobject_cast<TGauge*>(widget()))
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override {
        auto* g = qobject_cast<TGauge*>(widget());
        return g ? g->PercentDone() : 0;
    }
    // A gauge only displays, so a value sent by a screen reader is ignored.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    QAccessible::Role role() const override {
        const QVariant r = widget()->property(kRole);
        return r.isValid() ? QAccessible::Role(r.toInt()) : DefaultRole(widget());
    }

    QString text(QAccessible::Text t) const override {
        const char* own = t == QAccessible::Name          ? kName
                          : t == QAccessible::Description ? kDescription
                                                          : nullptr;
        if (own) {
            const QVariant v = widget()->property(own);
            // Validity decides, not content: a name deliberately set to empty is returned as it
            // is, without falling back on Qt's.
            if (v.isValid()) return v.toString();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The property can only add the state; when false or unset, Qt's own answer stands.
        if (widget()->property(kFocusable).toBool()) s.focusable = true;
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if ((role() == QAccessible::Button || role() == QAccessible::Link) && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        // Enabled is tested again here, since the control may have changed after its actions were
        // listed. SafeCall keeps an exception from the click handler from unwinding through Qt.
        if (action == pressAction()) {
            if (auto* c = qobject_cast<TControl*>(widget()); c && c->isEnabled())
                SafeCall([c] { c->Click(); });
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) return Accessible::Keys(widget());
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

// Speaks for its window: a notification that shows nothing.
class TAnnouncer : public QWidget {
  public:
    explicit TAnnouncer(QWidget* window) : QWidget(window) {
        setObjectName(QLatin1String(kAnnouncer));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setProperty(kRole, int(QAccessible::Notification));
        setGeometry(0, 0, 0, 0);
        // A child added to a window already on screen stays hidden until shown; its empty geometry
        // keeps it from drawing anything.
        show();
    }
};

// Qt asks with the object's class name, then with each base class's, so "TControl" also catches
// the classes derived from it. TAnnouncer has no Q_OBJECT and therefore goes by QWidget, where its
// role property lets it in.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("TControl") ||
        (className == QLatin1String("QWidget") && object->property(kRole).isValid()))
        return new TAccessibleControl(static_cast<QWidget*>(object));
    return nullptr;
}

// A screen reader keeps what it last heard of each object; a label whose
// text was set while its window was hidden would stay "not showing" once
// the window opens, and a closed window would still be read. Each shown or
// hidden window tells it so for everything it holds.
class TWindowWatcher : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The player at the keyboard: a polite notice waits its turn.
        if (e->type() == QEvent::KeyPress) lastKeyMs = MonotonicMs();
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && o->isWidgetType() &&
            static_cast<QWidget*>(o)->isWindow() && QAccessible::isActive()) {
            const bool shown = e->type() == QEvent::Show;
            const auto children = o->findChildren<QWidget*>();
            for (QWidget* w : children) {
                if (w->objectName() == QLatin1String(kAnnouncer)) continue;
                if (w->isWindow() || (shown && !w->isVisible())) continue;
                QAccessibleEvent ev(w, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
                QAccessible::updateAccessibility(&ev);
            }
        }
        return false;
    }
};

} // namespace

namespace Accessible {

void Install() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    QAccessible::installFactory(Factory);
    SetHelpAnnouncer(Announce);
    // Owned by the application, which it watches to the end.
    qApp->installEventFilter(new TWindowWatcher(qApp));
}

void SetRole(QWidget* w, QAccessible::Role role) {
    w->setProperty(kRole, int(role));
}

void SetName(QWidget* w, const QString& name) {
    // Setting the same name again sends no event, which spares the listener repeats; the first
    // setting always sends one.
    if (w->property(kName).isValid() && w->property(kName).toString() == name) return;
    w->setProperty(kName, name);
    // Sent after the property is stored, because a listener may ask for the name at once.
    QAccessibleEvent ev(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ev);
}

void SetDescription(QWidget* w, const QString& description) {
    if (w->property(kDescription).isValid() && w->property(kDescription).toString() == description)
        return;
    w->setProperty(kDescription, description);
    QAccessibleEvent ev(w, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&ev);
}

// Adds to the keys already there without removing duplicates; an unset property reads as an empty
// list.
void AddKeys(QWidget* w, const QStringList& keys) {
    w->setProperty(kKeys, Keys(w) + keys);
}

QStringList Keys(const QWidget* w) {
    return w->property(kKeys).toStringList();
}

void SetFocusable(QWidget* w, bool focusable) {
    w->setProperty(kFocusable, focusable);
}

void Announce(QWidget* w, const QString& text) {
    if (!w) return;
    lastToldMs = MonotonicMs();
    if (announcementListener) announcementListener(w, text);
    if (!QAccessible::isActive()) return;
    QWidget* window = w->window();
    QWidget* announcer =
        window->findChild<QWidget*>(QLatin1String(kAnnouncer), Qt::FindDirectChildrenOnly);
    if (!announcer) announcer = new TAnnouncer(window);
    announcer->setProperty(kName, text);
    QAccessibleEvent ev(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&ev);
}

bool AnnouncePolitely(QWidget* w, const QString& text) {
    const qint64 now = MonotonicMs();
    if (!w || now - lastKeyMs < kQuietAfterKeyMs || now - lastToldMs < kPoliteGapMs) return false;
    // The player reads another window (the help, say): its reading is not cut.
    if (QWindow* keyboard = QGuiApplication::focusWindow();
        keyboard && keyboard != w->window()->windowHandle())
        return false;
    Announce(w, text);
    return true;
}

void SetAnnouncementListenerForTesting(std::function<void(QWidget*, const QString&)> listener) {
    announcementListener = std::move(listener);
}

} // namespace Accessible
