// Builds the game's dictionary files 3dico.dmp to 8dico.dmp from a French
// word list (UTF-8, one word per line) and a hunspell dictionary whose stems
// tell which words are base forms.
//
//   dicobuild --words /usr/share/dict/french --stems /usr/share/hunspell/fr_FR.dic --out DIR
//
// Each word is folded to upper-case A to Z: ligatures spelt out (œ → OE,
// æ → AE, ß → SS), accents removed through canonical decomposition. Words
// with a capital (proper nouns, abbreviations) or with any character that
// does not fold to a letter (hyphen, apostrophe, digit, dot, ...) are left
// out, as are lines that are not valid UTF-8. Words of 3 to 8 letters are
// kept once each. The computer shows the first word of a file that it can
// spell, so each file lists first the base forms, then the plurals and
// feminines of base forms, then every other inflected form, in alphabetical
// order within each group. Lines end with LF. The same input always gives
// the same bytes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/GameNumbers.h"
#include "tools/WordFolding.h"

namespace {

constexpr int kMinLength = kShortestWord;
constexpr int kMaxLength = kTiles;

bool ReadFile(const QString& path, QByteArray& data) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    data = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// Calls f for each line of data, without its line end (LF, CR LF or CR).
template <typename F> void ForEachLine(const QByteArray& data, F f) {
    std::string_view rest(data.constData(), static_cast<size_t>(data.size()));
    // A byte order mark is not part of the first word.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    while (!rest.empty()) {
        const size_t end = rest.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            f(rest);
            break;
        }
        f(rest.substr(0, end));
        size_t next = end + 1;
        if (rest[end] == '\r' && next < rest.size() && rest[next] == '\n') ++next;
        rest.remove_prefix(next);
    }
}

struct Counts {
    long lines = 0;
    long invalidUtf8 = 0;
    long capitals = 0;
    long otherCharacters = 0;
    long wrongLength = 0;
    long duplicates = 0;
};

int Fail(const QString& message) {
    std::fprintf(stderr, "dicobuild: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QString wordsPath, stemsPath, outDir;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view opt = argv[i];
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (opt == "--words")
            wordsPath = value;
        else if (opt == "--stems")
            stemsPath = value;
        else if (opt == "--out")
            outDir = value;
        else
            return Fail(QString("option inconnue %1").arg(argv[i]));
    }
    if (wordsPath.isEmpty() || stemsPath.isEmpty() || outDir.isEmpty() || argc % 2 == 0)
        return Fail("usage: dicobuild --words LISTE --stems DICTIONNAIRE.dic --out DOSSIER");

    QByteArray wordsData, stemsData;
    if (!ReadFile(wordsPath, wordsData))
        return Fail(QString("impossible de lire la liste de mots %1").arg(wordsPath));
    if (!ReadFile(stemsPath, stemsData))
        return Fail(QString("impossible de lire le dictionnaire %1").arg(stemsPath));

    // The base forms: a hunspell line is "stem/flags morphology", the stem
    // ending at the slash or at the first blank. The first line is a count.
    std::unordered_set<std::string> stems;
    std::string folded;
    ForEachLine(stemsData, [&](std::string_view line) {
        const size_t end = line.find_first_of("/\t ");
        const std::string_view stem = line.substr(0, end);
        if (stem.empty()) return;
        const std::optional<QString> word = DecodeUtf8(stem);
        if (word && FoldWord(*word, folded) == Fold::Ok) stems.insert(folded);
    });

    Counts counts;
    // Group 0: base forms; 1: plural or feminine of a base form; 2: the rest.
    std::array<std::array<std::set<std::string>, 3>, kMaxLength + 1> files;
    auto groupOf = [&](const std::string& w) {
        if (stems.count(w)) return 0;
        for (const std::string_view ending : {"S", "X", "E", "ES"}) {
            if (w.size() > ending.size() && std::string_view(w).ends_with(ending) &&
                stems.count(w.substr(0, w.size() - ending.size())))
                return 1;
        }
        return 2;
    };
    ForEachLine(wordsData, [&](std::string_view line) {
        ++counts.lines;
        const std::optional<QString> word = DecodeUtf8(line);
        if (!word) {
            ++counts.invalidUtf8;
            return;
        }
        switch (FoldWord(*word, folded)) {
        case Fold::Capital:
            ++counts.capitals;
            return;
        case Fold::OtherCharacter:
            ++counts.otherCharacters;
            return;
        case Fold::Ok:
            break;
        }
        const int length = static_cast<int>(folded.size());
        if (length < kMinLength || length > kMaxLength) {
            ++counts.wrongLength;
            return;
        }
        // A folded word always falls in the same group, so a duplicate meets itself there.
        if (!files[static_cast<size_t>(length)][static_cast<size_t>(groupOf(folded))]
                 .insert(folded)
                 .second)
            ++counts.duplicates;
    });

    if (!QDir().mkpath(outDir))
        return Fail(QString("impossible de créer le dossier %1").arg(outDir));
    for (int n = kMaxLength; n >= kMinLength; --n) {
        const QString path = QDir(outDir).filePath(QString("%1dico.dmp").arg(n));
        QByteArray text;
        long lines = 0;
        for (const auto& group : files[static_cast<size_t>(n)]) {
            for (const std::string& w : group) {
                text.append(w.data(), static_cast<qsizetype>(w.size()));
                text.append('\n');
                ++lines;
            }
        }
        // Written whole or not at all, so that a failed build leaves no half file.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
            return Fail(QString("impossible d'écrire %1").arg(path));
        std::printf("dicobuild: %ddico.dmp: %ld lignes (%zu formes de base, %zu pluriels ou "
                    "féminins, %zu autres)\n",
                    n, lines, files[static_cast<size_t>(n)][0].size(),
                    files[static_cast<size_t>(n)][1].size(),
                    files[static_cast<size_t>(n)][2].size());
    }
    std::printf("dicobuild: %ld lignes lues, %ld en UTF-8 invalide, %ld avec majuscule, %ld avec "
                "un autre caractère, %ld hors de %d à %d lettres, %ld doublons\n",
                counts.lines, counts.invalidUtf8, counts.capitals, counts.otherCharacters,
                counts.wrongLength, kMinLength, kMaxLength, counts.duplicates);
    return 0;
}
