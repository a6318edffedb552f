// Builds the game's dictionary files 3dico.dmp to 8dico.dmp from French
// lexicons of independent origins and a frequency list of contemporary French.
//
//   dicobuild --lexicon FILE [--lexicon FILE ...] --frequency FILE
//             [--alone FILE] [--refuse FILE] [--later FILE] [--as-lemma FILE]
//             [--carries FILE=FILE[,FILE...]] --out DIR
//
// A lexicon is a UTF-8 list of "form" or "form<TAB>lemma" lines, one origin
// each (tools/lexicons.py writes them from Debian's packages); the frequency
// list has one word a line, the most common first. Each word is folded to
// upper-case A to Z: ligatures spelt out (œ → OE, æ → AE, ß → SS), accents
// removed through canonical decomposition. Words with a capital (proper
// nouns, abbreviations) or with any character that does not fold to a letter
// (hyphen, apostrophe, digit, dot, ...) are left out, as are lines that are
// not valid UTF-8.
//
// A lexicon may carry others whole (Debian's wfrench holds ifrench's and
// verbiste's lists, 99.7 % and 100 % of their forms): "--carries A=B,C" says
// so, and A's attestation of a word that B or C lists is theirs, not a second
// one; A still counts for the words of its own.
//
// A word of 3 to 8 letters enters when two lexicons attest it, or when one
// does, the list given with --alone (same format) holds it too and it is
// among the kFamiliarRank most common words: a familiar word that only the
// newest dictionary has yet (TEXTO, BLOG). A word of the list given with
// --refuse never enters, however many lexicons attest it. The computer shows
// the first word of a file that it can spell, so each file lists the familiar
// words first, most common first, then the rest: first the plain words, then
// those of the list given with --later (conjugated forms: a player finds
// AMARRE more natural than ARMERA), each part with the words more lexicons
// attest first, then the forms of the most common lemmas, then in
// alphabetical order. A word of the list given with --as-lemma ranks no
// higher than its lemma: a verb's form spelt like a name (ROSA, CUBA), whose
// frequency in the list is the name's. Lines end with LF. The same input
// always gives the same bytes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/GameNumbers.h"
#include "tools/WordFolding.h"

namespace {

constexpr int kMinLength = kShortestWord;
constexpr int kMaxLength = kTiles;
constexpr int kMaxLexicons = 32;
constexpr long kUnranked = std::numeric_limits<long>::max();
// Past this rank the frequency list holds too many names and foreign words
// for a word that one lexicon attests to be taken on its frequency alone.
constexpr long kFamiliarRank = 12000;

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
};

// Folds one line's word; counts what it refuses.
bool FoldLine(std::string_view text, std::string& folded, Counts& counts) {
    const std::optional<QString> word = DecodeUtf8(text);
    if (!word) {
        ++counts.invalidUtf8;
        return false;
    }
    switch (FoldWord(*word, folded)) {
    case Fold::Capital:
        ++counts.capitals;
        return false;
    case Fold::OtherCharacter:
        ++counts.otherCharacters;
        return false;
    case Fold::Ok:
        break;
    }
    return !folded.empty();
}

struct Entry {
    std::uint32_t origins = 0; // one bit per lexicon that attests the word
    long lemmaRank = kUnranked;
};

struct Placed {
    long rank;
    bool later;
    int attestations;
    long lemmaRank;
    const std::string* word;
    bool operator<(const Placed& o) const {
        if (rank != o.rank) return rank < o.rank;
        if (later != o.later) return !later;
        if (attestations != o.attestations) return attestations > o.attestations;
        if (lemmaRank != o.lemmaRank) return lemmaRank < o.lemmaRank;
        return *word < *o.word;
    }
};

int Fail(const QString& message) {
    std::fprintf(stderr, "dicobuild: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QStringList lexiconPaths;
    QString frequencyPath, alonePath, refusePath, laterPath, asLemmaPath, outDir;
    QStringList carrying;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view opt = argv[i];
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (opt == "--lexicon")
            lexiconPaths << value;
        else if (opt == "--frequency")
            frequencyPath = value;
        else if (opt == "--alone")
            alonePath = value;
        else if (opt == "--refuse")
            refusePath = value;
        else if (opt == "--later")
            laterPath = value;
        else if (opt == "--as-lemma")
            asLemmaPath = value;
        else if (opt == "--carries")
            carrying << value;
        else if (opt == "--out")
            outDir = value;
        else
            return Fail(QString("option inconnue %1").arg(argv[i]));
    }
    if (lexiconPaths.isEmpty() || frequencyPath.isEmpty() || outDir.isEmpty() || argc % 2 == 0)
        return Fail("usage: dicobuild --lexicon LEXIQUE [--lexicon LEXIQUE ...] "
                    "--frequency FREQUENCES [--alone LEXIQUE] [--refuse LEXIQUE] [--later LEXIQUE] "
                    "[--as-lemma LEXIQUE] [--carries LEXIQUE=LEXIQUE[,LEXIQUE...]] --out DOSSIER");
    if (lexiconPaths.size() > kMaxLexicons)
        return Fail(QString("au plus %1 lexiques").arg(kMaxLexicons));
    // Each carrying lexicon's bit, with the bits of the lexicons it carries.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> carriers;
    for (const QString& c : carrying) {
        const qsizetype eq = c.indexOf('=');
        const qsizetype carrier = lexiconPaths.indexOf(c.left(eq));
        std::uint32_t carried = 0;
        bool named = eq > 0 && carrier >= 0;
        const QStringList names = c.mid(eq + 1).split(',');
        for (const QString& name : names) {
            const qsizetype k = lexiconPaths.indexOf(name);
            named = named && k >= 0 && k != carrier;
            if (named) carried |= 1u << k;
        }
        if (!named)
            return Fail(QString("--carries %1 : nommez des lexiques donnés par --lexicon").arg(c));
        carriers.emplace_back(1u << carrier, carried);
    }

    // The rank of each folded word in the frequency list (its best spelling).
    QByteArray data;
    if (!ReadFile(frequencyPath, data))
        return Fail(QString("impossible de lire la liste de fréquences %1").arg(frequencyPath));
    std::unordered_map<std::string, long> ranks;
    {
        Counts ignored;
        std::string folded;
        long rank = 0;
        ForEachLine(data, [&](std::string_view line) {
            ++rank;
            if (FoldLine(line, folded, ignored)) ranks.try_emplace(folded, rank);
        });
    }
    auto rankOf = [&](const std::string& w) {
        const auto it = ranks.find(w);
        return it == ranks.end() ? kUnranked : it->second;
    };

    // The words that may enter on their own when they are familiar, those
    // that never enter, those that come after the others of their rank, and
    // those that rank as their lemma.
    std::unordered_set<std::string> alone, refused, later, asLemma;
    for (const auto& [path, set] :
         {std::pair{alonePath, &alone}, std::pair{refusePath, &refused},
          std::pair{laterPath, &later}, std::pair{asLemmaPath, &asLemma}}) {
        if (path.isEmpty()) continue;
        if (!ReadFile(path, data))
            return Fail(QString("impossible de lire le lexique %1").arg(path));
        Counts ignored;
        std::string folded;
        ForEachLine(data, [&](std::string_view line) {
            if (FoldLine(line.substr(0, line.find('\t')), folded, ignored)) set->insert(folded);
        });
    }

    Counts counts;
    std::unordered_map<std::string, Entry> words;
    std::vector<long> formsPerLexicon;
    for (int k = 0; k < lexiconPaths.size(); ++k) {
        if (!ReadFile(lexiconPaths[k], data))
            return Fail(QString("impossible de lire le lexique %1").arg(lexiconPaths[k]));
        long forms = 0;
        std::string folded, foldedLemma;
        Counts ignored; // a lemma is read for its rank, not counted
        ForEachLine(data, [&](std::string_view line) {
            ++counts.lines;
            const size_t tab = line.find('\t');
            const std::string_view form = line.substr(0, tab);
            if (!FoldLine(form, folded, counts)) return;
            const int length = static_cast<int>(folded.size());
            if (length < kMinLength || length > kMaxLength) {
                ++counts.wrongLength;
                return;
            }
            Entry& e = words[folded];
            if (!(e.origins & (1u << k))) ++forms;
            e.origins |= 1u << k;
            if (tab != std::string_view::npos) {
                // A word is no lemma of its own: the rank it takes from its
                // lemma is another word's (CUBA's is CUBER's, not its own).
                if (FoldLine(line.substr(tab + 1), foldedLemma, ignored) && foldedLemma != folded)
                    e.lemmaRank = std::min(e.lemmaRank, rankOf(foldedLemma));
            }
        });
        formsPerLexicon.push_back(forms);
    }

    long once = 0, familiarOnce = 0, refusals = 0;
    std::vector<std::vector<Placed>> files(kMaxLength + 1);
    for (const auto& [w, e] : words) {
        if (refused.count(w)) {
            ++refusals;
            continue;
        }
        std::uint32_t origins = e.origins;
        for (const auto& [carrier, carried] : carriers)
            if (origins & carried) origins &= ~carrier;
        const int attestations = std::popcount(origins);
        const long rank = asLemma.count(w) ? std::max(rankOf(w), e.lemmaRank) : rankOf(w);
        if (attestations < 2) {
            if (rank > kFamiliarRank || !alone.count(w)) {
                ++once;
                continue;
            }
            ++familiarOnce;
        }
        files[w.size()].push_back({rank, later.count(w) > 0, attestations, e.lemmaRank, &w});
    }

    if (!QDir().mkpath(outDir))
        return Fail(QString("impossible de créer le dossier %1").arg(outDir));
    for (int n = kMaxLength; n >= kMinLength; --n) {
        std::vector<Placed>& file = files[static_cast<size_t>(n)];
        std::sort(file.begin(), file.end());
        const QString path = QDir(outDir).filePath(QString("%1dico.dmp").arg(n));
        QByteArray text;
        long familiar = 0;
        for (const Placed& p : file) {
            text.append(p.word->data(), static_cast<qsizetype>(p.word->size()));
            text.append('\n');
            if (p.rank != kUnranked) ++familiar;
        }
        // Written whole or not at all, so that a failed build leaves no half file.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
            return Fail(QString("impossible d'écrire %1").arg(path));
        std::printf("dicobuild: %ddico.dmp: %zu lignes (%ld familières)\n", n, file.size(),
                    familiar);
    }
    for (int k = 0; k < lexiconPaths.size(); ++k)
        std::printf("dicobuild: %s: %ld mots de %d à %d lettres\n",
                    qPrintable(QFileInfo(lexiconPaths[k]).fileName()),
                    formsPerLexicon[static_cast<size_t>(k)], kMinLength, kMaxLength);
    std::printf("dicobuild: %ld lignes lues, %ld en UTF-8 invalide, %ld avec majuscule, %ld avec "
                "un autre caractère, %ld hors de %d à %d lettres; %ld mots d'un seul lexique "
                "écartés, %ld gardés pour leur fréquence, %ld refusés\n",
                counts.lines, counts.invalidUtf8, counts.capitals, counts.otherCharacters,
                counts.wrongLength, kMinLength, kMaxLength, once, familiarOnce, refusals);
    return 0;
}
