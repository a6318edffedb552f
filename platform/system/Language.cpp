/*
 * Makes French the default locale first, then loads and installs Qt's catalogue, so the locale
 * stays French even when loading fails.
 */
#include "platform/system/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallFrenchTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);
    // "qt_fr" gathers the catalogues of every Qt module (base, multimedia, ...).
    auto* translator = new QTranslator(app);
    if (!translator->load(french, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application, its parent, would otherwise keep the unused translator until it ends.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
