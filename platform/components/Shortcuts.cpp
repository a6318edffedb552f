#include "platform/components/Shortcuts.h"

#include <QShortcut>

#include "platform/components/Accessible.h"
#include "platform/components/Controls.h"

bool ReachableByClick(const TControl* control) {
    if (!control || !control->isVisible() || !control->isEnabled()) return false;
    QWidget* top = control->window();
    return top->childAt(control->mapTo(top, control->rect().center())) == control;
}

void ClickOnKeys(TControl* control, const QList<QKeySequence>& keys) {
    // A screen reader announces the keys with the control's press action.
    QStringList names;
    for (const QKeySequence& key : keys)
        names << key.toString(QKeySequence::NativeText);
    Accessible::AddKeys(control, names);
    for (const QKeySequence& key : keys) {
        // Owned by the control: active only while it is shown in the active window.
        auto* shortcut = new QShortcut(key, control);
        QObject::connect(shortcut, &QShortcut::activated, control, [control] {
            if (ReachableByClick(control)) SafeCall([control] { control->Click(); });
        });
    }
}
