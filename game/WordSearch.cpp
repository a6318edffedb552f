#include "game/WordSearch.h"

#include "platform/system/System.h"

#include <QVarLengthArray>
#include <array>
#include <cstdint>

namespace {

// The letter test on a line of bytes, prepared once per scan. Each drawn
// letter gets a bit of its own, and each byte value the bits of the letters
// equal to it. A line passes when each of its bytes still finds one of its
// bits free, which it then takes. This gives the same answer as matching
// each character against the first unused equal letter, without building a
// string per line.
class LetterMatcher {
  public:
    explicit LetterMatcher(const QString& letters) : letters_(letters) {
        bits_.fill(0);
        fast_ = letters.size() <= 64;
        if (!fast_) return;
        for (qsizetype j = 0; j < letters.size(); ++j) {
            const char16_t c = letters[j].unicode();
            // Lines are Latin-1: a letter beyond it matches no byte.
            if (c <= 0xFF) bits_[c] |= uint64_t{1} << j;
        }
    }

    bool Accepts(std::string_view line) const {
        if (!fast_) return Exact(line);
        uint64_t free = ~uint64_t{0};
        for (const char ch : line) {
            const uint64_t candidates = free & bits_[static_cast<unsigned char>(ch)];
            if (candidates == 0) return false;
            free ^= candidates & (0 - candidates); // the lowest of them
        }
        return true;
    }

  private:
    // The letter test character by character, for letter strings too long
    // for the bit masks.
    bool Exact(std::string_view line) const {
        if (line.size() > static_cast<size_t>(letters_.size())) return false;
        QVarLengthArray<bool, 128> used(letters_.size(), false);
        for (const char ch : line) {
            const char16_t c = static_cast<unsigned char>(ch);
            qsizetype j = 0;
            while (j < letters_.size() && (used[j] || letters_[j].unicode() != c))
                ++j;
            if (j == letters_.size()) return false;
            used[j] = true;
        }
        return true;
    }

    QString letters_;
    bool fast_ = true;
    std::array<uint64_t, 256> bits_;
};

} // namespace

bool CanBuildWord(const QString& word, const QString& letters) {
    // More characters than letters can't all find a letter of their own.
    if (word.size() > letters.size()) return false;
    QVarLengthArray<bool, 16> used(letters.size(), false);
    for (const QChar c : word) {
        qsizetype j = 0;
        while (j < letters.size() && (used[j] || letters[j] != c))
            ++j;
        if (j == letters.size()) return false;
        used[j] = true;
    }
    return true;
}

void ScanWordList(TRoundState& state, const TStringList& list) {
    if (state.WordFound) return;
    // ComputerWord is written once at the end rather than for every line
    // examined: nothing runs during the scan that could see the difference.
    const LetterMatcher matcher(state.Letters);
    const int found = list.FindFirst(
        [&matcher](std::string_view line) { return !line.empty() && matcher.Accepts(line); });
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
