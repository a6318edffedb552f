// Judges the computer's vocabulary from outside: simulated draws with the
// game's own letter pools and random generator, the game's own word lists
// and scan, against a reference made of French lexicons that the dictionary
// builder does not read (a word counts when two of them list it) and
// familiarity lists of its own (vocabulary_bench.sh prepares them).
//
//   vocabulary_bench --dicts DIR --familiar FILE [--familiar FILE...]
//                    [--draws N] REFERENCE...
//
// Each list is UTF-8, one word a line (a TAB and what follows are ignored),
// folded to A to Z as the builder folds. Prints, for N draws (20 000 by
// default), the draws where the computer's word is shorter than the longest
// reference word, where it is a word the reference does not hold, or one
// that no reference lexicon lists at all, where it is in no familiarity list
// while a reference word of its length in one of them (or in all of them)
// can be spelt; the lines of the files that the reference does not hold, or
// that no reference lexicon lists at all; and the well-known reference words
// that the files lack.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/GameNumbers.h"
#include "game/RoundRules.h"
#include "game/WordSearch.h"
#include "platform/system/StringList.h"
#include "platform/system/System.h"
#include "tools/WordFolding.h"

namespace {

std::vector<std::string> ReadFolded(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vocabulary_bench: impossible de lire %s\n", qPrintable(path));
        std::exit(1);
    }
    std::vector<std::string> words;
    std::string folded;
    const QByteArray data = f.readAll();
    for (const QByteArray& line : data.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        const QByteArray word = (tab < 0 ? line : line.left(tab)).trimmed();
        const std::optional<QString> text = DecodeUtf8({word.constData(), size_t(word.size())});
        if (text && FoldWord(*text, folded) == Fold::Ok && folded.size() >= size_t(kShortestWord) &&
            folded.size() <= size_t(kTiles))
            words.push_back(folded);
    }
    return words;
}

std::string Signature(std::string w) {
    std::sort(w.begin(), w.end());
    return w;
}

// Words by their sorted letters, for the words a draw can spell.
struct Anagrams {
    std::unordered_map<std::string, std::vector<std::string>> bySignature;
    void Add(const std::string& w) { bySignature[Signature(w)].push_back(w); }
    // Every word spelt from some of the letters.
    std::vector<std::string> Spelt(const std::string& letters) const {
        std::string sorted = Signature(letters);
        std::unordered_set<std::string> seen;
        std::vector<std::string> out;
        const unsigned n = unsigned(sorted.size());
        for (unsigned mask = 1; mask < (1u << n); ++mask) {
            std::string sub;
            for (unsigned i = 0; i < n; ++i)
                if (mask & (1u << i)) sub += sorted[i];
            if (sub.size() < size_t(kShortestWord) || !seen.insert(sub).second) continue;
            const auto it = bySignature.find(sub);
            if (it != bySignature.end())
                out.insert(out.end(), it->second.begin(), it->second.end());
        }
        return out;
    }
};

double Percent(long n, long of) {
    return of ? 100.0 * double(n) / double(of) : 0.0;
}

} // namespace

int main(int argc, char** argv) {
    QString dicts;
    std::vector<QString> familiarPaths;
    long draws = 20000;
    std::vector<QString> referencePaths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--dicts" && i + 1 < argc)
            dicts = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--familiar" && i + 1 < argc)
            familiarPaths.push_back(QString::fromLocal8Bit(argv[++i]));
        else if (a == "--draws" && i + 1 < argc)
            draws = std::atol(argv[++i]);
        else
            referencePaths.push_back(QString::fromLocal8Bit(argv[i]));
    }
    if (dicts.isEmpty() || familiarPaths.empty() || referencePaths.size() < 2) {
        std::fprintf(stderr, "usage: vocabulary_bench --dicts DOSSIER --familiar LISTE "
                             "[--familiar LISTE...] [--draws N] LEXIQUE LEXIQUE...\n");
        return 2;
    }
    if (!dicts.endsWith('/')) dicts += '/';

    // The reference: a word listed by two of its lexicons.
    std::unordered_map<std::string, int> listed;
    for (const QString& path : referencePaths) {
        std::vector<std::string> words = ReadFolded(path);
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
        for (const std::string& w : words)
            ++listed[w];
    }
    // How many of the familiarity lists hold each word, and the order of the
    // first list (the most frequent first).
    std::unordered_map<std::string, int> known;
    std::vector<std::string> firstList;
    for (const QString& path : familiarPaths) {
        std::vector<std::string> words = ReadFolded(path);
        if (firstList.empty()) firstList = words;
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
        for (const std::string& w : words)
            ++known[w];
    }
    const int everyList = int(familiarPaths.size());
    auto knownBy = [&known](const std::string& w) {
        const auto k = known.find(w);
        return k == known.end() ? 0 : k->second;
    };
    Anagrams reference;
    std::unordered_set<std::string> referenceWords;
    for (const auto& [w, n] : listed) {
        if (n < 2) continue;
        referenceWords.insert(w);
        reference.Add(w);
    }

    // The game's word lists, loaded as the search loads them.
    std::array<TStringList, kTiles + 1> lists;
    long lines = 0, notReference = 0, unlisted = 0;
    std::unordered_set<std::string> inFiles;
    for (int n = kShortestWord; n <= kTiles; ++n) {
        lists[size_t(n)].LoadFromFile(dicts + QString("%1dico.dmp").arg(n));
        for (int i = 0; i < lists[size_t(n)].Count(); ++i) {
            const std::string w = lists[size_t(n)].Strings(i).toStdString();
            ++lines;
            if (!referenceWords.count(w)) ++notReference;
            if (!listed.count(w)) ++unlisted;
            inFiles.insert(w);
        }
    }
    // Well-known reference words the files lack, the most frequent first: a
    // rule of the builder that drops good words shows here first.
    long wellKnownWords = 0, missing = 0;
    std::vector<std::string> missingExamples;
    std::unordered_set<std::string> counted;
    for (const std::string& w : firstList) {
        if (!counted.insert(w).second || !referenceWords.count(w) || knownBy(w) != everyList)
            continue;
        ++wellKnownWords;
        if (inFiles.count(w)) continue;
        ++missing;
        if (missingExamples.size() < 24) missingExamples.push_back(w);
    }

    // A player's draw: how many vowels they ask for, in the shares players
    // choose (three or four most often), the kinds in a random order.
    const std::array<int, 10> vowelChoices = {2, 3, 3, 3, 3, 4, 4, 4, 5, 5};
    const int vowelPool = int(std::strlen(kVowelPool)),
              consonantPool = int(std::strlen(kConsonantPool));
    RandSeed = 20270103;
    long shorter = 0, unattested = 0, unlistedShown = 0, obscure = 0, obscureWellKnown = 0,
         nothing = 0;
    std::vector<std::string> examples[5];
    for (long d = 0; d < draws; ++d) {
        const int vowels = vowelChoices[size_t(Random(int(vowelChoices.size())))];
        std::string kinds(size_t(vowels), 'V');
        kinds.resize(kTiles, 'C');
        for (int i = kTiles - 1; i > 0; --i)
            std::swap(kinds[size_t(i)], kinds[size_t(Random(i + 1))]);
        QString letters;
        for (const char k : kinds)
            letters += k == 'V' ? QChar(kVowelPool[Random(vowelPool)])
                                : QChar(kConsonantPool[Random(consonantPool)]);

        TRoundState state;
        state.Letters = letters;
        int length = 0;
        for (int n = kTiles; n >= kShortestWord && !state.WordFound; --n) {
            ScanWordList(state, lists[size_t(n)]);
            if (state.WordFound) length = n;
        }
        const std::string word = state.WordFound ? state.ComputerWord.toStdString() : "";
        const std::string drawn = letters.toStdString();
        const std::vector<std::string> spelt = reference.Spelt(drawn);
        int best = 0;
        for (const std::string& w : spelt)
            best = std::max(best, int(w.size()));
        if (!state.WordFound) ++nothing;
        if (length < best) {
            ++shorter;
            if (examples[0].size() < 12)
                examples[0].push_back(drawn + ":" + (word.empty() ? "-" : word));
        }
        if (!word.empty() && !referenceWords.count(word)) {
            ++unattested;
            if (examples[1].size() < 12) examples[1].push_back(word);
            if (!listed.count(word)) {
                ++unlistedShown;
                if (examples[2].size() < 12) examples[2].push_back(word);
            }
        }
        // The first word of the computer's length, in at least that many
        // familiarity lists, that it could have shown instead of a word none
        // of them holds.
        auto instead = [&](int lists, long& count, std::vector<std::string>& shown) {
            for (const std::string& w : spelt) {
                if (int(w.size()) == length && knownBy(w) >= lists) {
                    ++count;
                    if (shown.size() < 12) shown.push_back(word + ">" + w);
                    return;
                }
            }
        };
        if (!word.empty() && !knownBy(word)) {
            instead(1, obscure, examples[3]);
            instead(everyList, obscureWellKnown, examples[4]);
        }
    }

    auto list = [](const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& w : v)
            s += " " + w;
        return s;
    };
    std::printf("reference: %zu words listed by two of %zu lexicons; %zu in a familiarity list\n",
                referenceWords.size(), referencePaths.size(), known.size());
    std::printf("draws: %ld (nothing found in %ld)\n", draws, nothing);
    std::printf("shorter than the reference allows: %.2f %% (%ld)%s\n", Percent(shorter, draws),
                shorter, list(examples[0]).c_str());
    std::printf("a word the reference does not hold: %.2f %% (%ld)%s\n", Percent(unattested, draws),
                unattested, list(examples[1]).c_str());
    std::printf("  of which no reference lexicon lists it: %.2f %% (%ld)%s\n",
                Percent(unlistedShown, draws), unlistedShown, list(examples[2]).c_str());
    std::printf("obscure while a familiar word of its length can be spelt: %.2f %% (%ld)%s\n",
                Percent(obscure, draws), obscure, list(examples[3]).c_str());
    std::printf("  while a word of every familiarity list can be: %.2f %% (%ld)%s\n",
                Percent(obscureWellKnown, draws), obscureWellKnown, list(examples[4]).c_str());
    std::printf("lines: %ld; not in the reference %ld (%.2f %%); in no reference lexicon %ld\n",
                lines, notReference, Percent(notReference, lines), unlisted);
    std::printf("well-known reference words missing from the files: %ld of %ld (%.2f %%)%s\n",
                missing, wellKnownWords, Percent(missing, wellKnownWords),
                list(missingExamples).c_str());
    return 0;
}
