/*
 * Parses the target leniently as a URL and lets Qt open it.
 */
#include "platform/system/Shell.h"

#include <QDesktopServices>
#include <QUrl>

bool ShellOpen(const QString& target) {
    return QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode));
}
