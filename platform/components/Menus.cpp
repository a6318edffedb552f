/*
 * Builds a fresh QMenu from the visible items on each call and blocks in exec until it closes;
 * choosing an item runs its click handler.
 */
#include "platform/components/Menus.h"

#include <QAction>
#include <QMenu>

void TPopupMenu::Popup(int X, int Y) {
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
    menu.exec(QPoint(X, Y));
}
