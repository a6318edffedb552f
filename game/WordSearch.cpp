#include "game/WordSearch.h"

#include "platform/system/System.h"

#include <QVarLengthArray>

namespace {

char16_t CodeOf(QChar c) {
    return c.unicode();
}
// The lines are Latin-1: a byte is the character of the same code.
char16_t CodeOf(char c) {
    return static_cast<unsigned char>(c);
}

// The letter test, for the player's word and for the lines of a word list
// alike: each character takes the first unused letter equal to it.
template <typename Word> bool Spelt(const Word& word, const QString& letters) {
    // More characters than letters can't all find a letter of their own.
    if (static_cast<qsizetype>(word.size()) > letters.size()) return false;
    QVarLengthArray<bool, 16> used(letters.size(), false);
    for (const auto ch : word) {
        const char16_t c = CodeOf(ch);
        qsizetype j = 0;
        while (j < letters.size() && (used[j] || letters[j].unicode() != c))
            ++j;
        if (j == letters.size()) return false;
        used[j] = true;
    }
    return true;
}

} // namespace

bool CanBuildWord(const QString& word, const QString& letters) {
    return Spelt(word, letters);
}

void ScanWordList(TRoundState& state, const TStringList& list) {
    if (state.WordFound) return;
    // ComputerWord is written once at the end rather than for every line
    // examined: nothing runs during the scan that could see the difference.
    const QString& letters = state.Letters;
    const int found = list.FindFirst(
        [&letters](std::string_view line) { return !line.empty() && Spelt(line, letters); });
    if (found >= 0) {
        state.ComputerWord = list.Strings(found);
        state.WordFound = true;
        return;
    }
    state.ComputerWord = QString::fromUtf8(kNothingFound);
}

void SearchDictionaries(TRoundState& state, TStringList& list) {
    state.WordFound = false;
    int n = 8;
    while (!state.WordFound && n > 2) {
        list.LoadFromFile(
            ProgramFileIn(state.ProgramDir, QString::number(n) + QStringLiteral("dico.dmp")));
        ScanWordList(state, list);
        if (!state.WordFound) {
            --n;
            list.Clear();
        }
    }
    state.ComputerLength = state.WordFound ? n : 0;
}
