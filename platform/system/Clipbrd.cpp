/*
 * Passes plain text to and from Qt's clipboard, not the X11 mouse selection; a QGuiApplication
 * must exist first.
 */
#include "platform/system/Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>

QString TClipboard::AsText() const {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

void TClipboard::SetAsText(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
