/*
 * Decides, before the game's own application object exists, whether the arguments end the run. A
 * short-lived QCoreApplication supplies the argument list to a parser that knows the help, the
 * version and Qt's options. Errors from the parser come first, then help, then version, then stray
 * words. Each of these prints its text and gives an exit status, 0 or 2, while an empty result
 * lets the caller go on.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "platform/system/Language.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Qt's own options, which the application object reads later: accepted here
// so that they are not taken for unknown ones.
void AcceptQtOptions(QCommandLineParser& parser) {
    // These take a value, so the parser consumes the word after them. Without the value name,
    // "-platform offscreen" would leave "offscreen" as a positional argument, refused further
    // down.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                             "geometry", "qwindowgeometry", "qwindowicon", "qwindowtitle", "style",
                             "stylesheet", "session", "name", "title"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("valeur"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

std::optional<int> HandleCommandLine(int argc, char** argv) {
    // The usual start, from the menu, has nothing to read: no time spent here.
    if (argc <= 1) return std::nullopt;

    // QCoreApplication keeps a reference to the count it is given, so this copy is declared before
    // it and outlives it.
    int count = argc;
    // Local on purpose: Qt allows one application object at a time, and this one is gone on
    // return, before main makes its own.
    QCoreApplication app(count, argv);
    QCoreApplication::setApplicationName(QStringLiteral("LEXIDOR"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LEXIDOR_VERSION));
    InstallFrenchTranslations();

    QCommandLineParser parser;
    // -platform and the like are single-dash words, as Qt writes them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("LEXIDOR, jeu de lettres en français contre l'ordinateur : trouvez avec "
                       "huit lettres un mot plus long que le sien."));
    // Our own help and version options: Qt's carry texts that its French
    // catalogue lacks.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Affiche cette aide et se termine."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Affiche la version et se termine."));
    parser.addOption(help);
    parser.addOption(version);
    AcceptQtOptions(parser);

    const QString program = QStringLiteral("lexidor");
    const QString tryHelp =
        QStringLiteral("Essayez « %1 --help » pour la liste des options.\n").arg(program);
    // parse() reports failure instead of ending the process as process() would. Single-dash words
    // being long options, "-hv" is an unknown option, not -h with -v.
    if (!parser.parse(QCoreApplication::arguments())) {
        Print(stderr, QStringLiteral("%1 : %2\n").arg(program, parser.errorText()) + tryHelp);
        return 2;
    }
    // With both -h and -v, only the help is printed.
    if (parser.isSet(help)) {
        Print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        // The licence in the words of GNU programs' French --version.
        Print(stdout, QStringLiteral("LEXIDOR %1\n").arg(QCoreApplication::applicationVersion()) +
                          QStringLiteral(
                              "Licence GPLv3+ : GNU GPL version 3 ou ultérieure "
                              "<https://gnu.org/licenses/gpl.html>\n"
                              "Ceci est un logiciel libre. Vous êtes libre de le modifier et de le "
                              "redistribuer.\n"
                              "Ce logiciel n'est accompagné d'ABSOLUMENT AUCUNE GARANTIE, dans les "
                              "limites\npermises par la loi.\n"));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        // The two-argument arg() substitutes in one pass, so a typed "%1" is shown as it stands.
        Print(stderr, QStringLiteral("%1 : argument inattendu « %2 ».\n")
                              .arg(program, parser.positionalArguments().constFirst()) +
                          tryHelp);
        return 2;
    }
    // Reached when only Qt's options were given.
    return std::nullopt;
}
