#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "platform/system/Language.h"

namespace {

// False when the text could not be written whole (a full disk, a closed pipe).
bool Print(std::FILE* stream, const QString& text) {
    const bool written = std::fputs(text.toLocal8Bit().constData(), stream) >= 0;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

// The command a player types, as the messages name it.
QString ProgramName() {
    return QStringLiteral("lexidor");
}

// The status of an answer on standard output: 0 once it is written, else 1
// with the failure said on standard error, as GNU programs do.
int Answer(const QString& text) {
    if (Print(stdout, text)) return 0;
    Print(stderr,
          QStringLiteral("%1 : erreur d'écriture sur la sortie standard.\n").arg(ProgramName()));
    return 1;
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

    int count = argc;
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

    const QString program = ProgramName();
    const QString tryHelp =
        QStringLiteral("Essayez « %1 --help » pour la liste des options.\n").arg(program);
    if (!parser.parse(QCoreApplication::arguments())) {
        Print(stderr, QStringLiteral("%1 : %2\n").arg(program, parser.errorText()) + tryHelp);
        return 2;
    }
    if (parser.isSet(help)) {
        // Qt names the program as it was started (a full path, say): the
        // usage line names the command a player types.
        QString text = parser.helpText();
        const QString started = QCoreApplication::arguments().constFirst();
        const qsizetype at = text.indexOf(started);
        if (!started.isEmpty() && at >= 0 && at < text.indexOf(u'\n'))
            text.replace(at, started.size(), program);
        return Answer(text);
    }
    if (parser.isSet(version)) {
        // The licence in the words of GNU programs' French --version.
        return Answer(
            QStringLiteral("LEXIDOR %1\n").arg(QCoreApplication::applicationVersion()) +
            QStringLiteral("Licence GPLv3+ : GNU GPL version 3 ou ultérieure "
                           "<https://gnu.org/licenses/gpl.html>\n"
                           "Ceci est un logiciel libre. Vous êtes libre de le modifier et de le "
                           "redistribuer.\n"
                           "Ce logiciel n'est accompagné d'ABSOLUMENT AUCUNE GARANTIE, dans les "
                           "limites\npermises par la loi.\n"));
    }
    if (!parser.positionalArguments().isEmpty()) {
        Print(stderr, QStringLiteral("%1 : argument inattendu « %2 ».\n")
                              .arg(program, parser.positionalArguments().constFirst()) +
                          tryHelp);
        return 2;
    }
    return std::nullopt;
}
