#include "game/WordSearch.h"
#include "game/GameNumbers.h"

#include "platform/system/System.h"

#include <QVarLengthArray>
#include <array>
#include <cstdint>

namespace {

char16_t CodeOf(QChar c) {
    return c.unicode();
}
// The lines are Latin-1: a byte is the character of the same code.
char16_t CodeOf(char c) {
    return static_cast<unsigned char>(c);
}

// The letter test, for the player's word and for the lines of a word list
// alike. The letters are held as a count per character code; a word can be
// spelt when each of its characters has more letters of its kind than the word
// uses before it, which is what giving each character the first unused letter
// equal to it decides. Only reads: a word list's lines are tested one after
// the other against the same counts, and most fail at their first character.
class TLetterCounts {
  public:
    explicit TLetterCounts(const QString& letters) : FSize(letters.size()) {
        for (const QChar c : letters) {
            const char16_t code = c.unicode();
            if (code < 256) {
                ++FNarrow[code];
                continue;
            }
            qsizetype i = FWideCodes.indexOf(code);
            if (i < 0) {
                i = FWideCodes.size();
                FWideCodes.append(code);
                FWideCounts.append(0);
            }
            ++FWideCounts[i];
        }
    }

    template <typename Word> bool Spell(const Word& word) const {
        const qsizetype n = static_cast<qsizetype>(word.size());
        if (n == 0) return true;
        // The first character needs only a letter of its kind. Most of a word
        // list's lines fail there, so it goes before the length, and the
        // loop below starts at the second.
        if (Count(CodeOf(word[0])) == 0) return false;
        // More characters than letters can't all find a letter of their own.
        if (n > FSize) return false;
        for (qsizetype i = 1; i < n; ++i) {
            const char16_t c = CodeOf(word[i]);
            qsizetype before = 0; // the same character earlier in the word
            for (qsizetype j = 0; j < i; ++j)
                before += CodeOf(word[j]) == c;
            if (Count(c) <= before) return false;
        }
        return true;
    }

  private:
    qsizetype Count(char16_t c) const {
        if (c < 256) return FNarrow[c];
        const qsizetype i = FWideCodes.indexOf(c);
        return i < 0 ? 0 : FWideCounts[i];
    }

    qsizetype FSize;
    // Latin-1 characters, the word lists' and nearly every player's, by code.
    std::array<qsizetype, 256> FNarrow{};
    // Characters beyond Latin-1: their codes and their counts.
    QVarLengthArray<char16_t, 8> FWideCodes;
    QVarLengthArray<qsizetype, 8> FWideCounts;
};

// Loads the file that ProgramFileIn chooses: the folder's own, or the
// installed one where the folder has none. The folder's file is opened
// straight away, without asking first whether it is there: that question
// costs a search of six files a sixth of all its letter tests.
void LoadDictionary(TStringList& list, const QString& folder, const QString& name) {
    if (list.TryLoadFromFile(folder + name)) return;
    // Not readable there: the file chosen by presence, and its error when it
    // fails too.
    list.LoadFromFile(ProgramFileIn(folder, name));
}

} // namespace

bool CanBuildWord(const QString& word, const QString& letters) {
    return TLetterCounts(letters).Spell(word);
}

void ScanWordList(TRoundState& state, const TStringList& list) {
    if (state.WordFound) return;
    // ComputerWord is written once at the end rather than for every line
    // examined: nothing runs during the scan that could see the difference.
    const TLetterCounts letters(state.Letters);
    const int found = list.FindFirst(
        [&letters](std::string_view line) { return !line.empty() && letters.Spell(line); });
    if (found >= 0) {
        state.ComputerWord = list.Strings(found);
        state.WordFound = true;
        return;
    }
    state.ComputerWord = QString::fromUtf8(kNothingFound);
}

void SearchDictionaries(TRoundState& state, TStringList& list) {
    state.WordFound = false;
    int n = kTiles;
    while (!state.WordFound && n >= kShortestWord) {
        LoadDictionary(list, state.ProgramDir, QString::number(n) + QStringLiteral("dico.dmp"));
        ScanWordList(state, list);
        if (!state.WordFound) {
            --n;
            list.Clear();
        }
    }
    state.ComputerLength = state.WordFound ? n : 0;
}
