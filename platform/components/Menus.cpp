/*
 * Builds a fresh QMenu from the visible items at each opening, so changes to captions, enabling or
 * visibility show the next time, and passes a choice on to the item's Click.
 */
#include "platform/components/Menus.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

void TPopupMenu::Popup(int X, int Y, bool fromKeyboard) {
    QMenu menu;
    for (TMenuItem* item : FItems) {
        if (!item->Visible()) continue;
        if (item->Caption() == "-") {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(item->Caption());
        a->setEnabled(item->Enabled());
        QObject::connect(a, &QAction::triggered, [item] { item->Click(); });
    }
    if (fromKeyboard) {
        const auto actions = menu.actions();
        for (QAction* a : actions)
            if (a->isEnabled() && !a->isSeparator()) {
                // Once it is open: opening clears the choice.
                QTimer::singleShot(0, &menu, [&menu, a] { menu.setActiveAction(a); });
                break;
            }
    }
    // Blocks until the menu closes, which keeps the local menu alive for the timer's lambda.
    menu.exec(QPoint(X, Y));
}
