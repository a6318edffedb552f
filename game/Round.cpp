#include "game/Round.h"

#include "game/GameNumbers.h"
#include "game/WordSearch.h"
#include "platform/components/Forms.h"
#include "platform/system/System.h"

namespace {
// Events are called straight, not through the error backstop: an error in a
// window's reaction ends the input's handler there, as any error does.
template <typename Event, typename... Args> void Tell(const Event& e, Args&&... args) {
    if (e) e(std::forward<Args>(args)...);
}
} // namespace

// The state's own defaults are the start of a run: draw ready at tile 1, no
// scores, no word.
TRound::TRound(TStringList& wordList) : wordList_(wordList), framePause_(kFramePause) {
    state_.ProgramDir = ExtractFilePath(ProgramFilePath());
}

TRound::TRound(TStringList& wordList, const TRoundState& start)
    : state_(start), wordList_(wordList), framePause_(kFramePause) {}

void TRound::Name(const QString& name) {
    Tell(OnNamed, this, name);
}

// ---- Letter draw

void TRound::DrawLetter(int kind) {
    if (!state_.DrawReady) return;
    Randomize();
    const QString pool = QString::fromLatin1(kind == 1 ? kVowelPool : kConsonantPool);
    QChar letter;
    for (int frame = 0; frame < kDrawFrames; ++frame) {
        // Set at every frame: a draw never starts a second draw inside itself.
        state_.DrawReady = false;
        letter = pool.at(Random(int(pool.size())));
        if (state_.NextTile >= 1 && state_.NextTile <= kTiles)
            Tell(OnDrawFrame, this, state_.NextTile, letter);
        Application->ProcessMessages();
        Sleep(framePause_);
    }
    state_.Letters += letter;
    if (state_.NextTile >= 1 && state_.NextTile <= kTiles)
        Tell(OnLetterDrawn, this, state_.NextTile, letter);
    state_.NextTile += 1;
    if (state_.NextTile > kTiles) {
        Tell(OnDrawComplete, this);
        state_.PlayerLength = 0;
        wordList_.Clear();
        // The disabled buttons and the running countdown are painted before the search.
        Application->ProcessMessages();
        // A missing file ends the draw here: DrawReady stays false until the new word.
        SearchDictionaries();
    }
    state_.DrawReady = true;
}

void TRound::SearchDictionaries() {
    ::SearchDictionaries(state_, wordList_);
}

// ---- Claim, check and credit

void TRound::CountdownEnded(const QString& shown) {
    // Only a countdown that ran out reads zero: stopped by a click, it is silent.
    Tell(OnClaimOpen, this, shown == QStringLiteral("00:00:00"));
}

void TRound::Claim(int itemIndex) {
    state_.PlayerLength = itemIndex >= 0 ? itemIndex + kShortestWord : 0;
    Tell(OnClaimed, this, state_.PlayerLength);
    // Without a claim the board goes back to the draw at once; the word box
    // stays open and scores the abandoned round.
    if (state_.PlayerLength == 0) NewWord();
}

bool TRound::CheckPlayerWord() const {
    return CanBuildWord(state_.PlayerWord, state_.Letters);
}

void TRound::Check(const QString& typed) {
    Tell(OnCheckStarted, this);
    state_.PlayerWord = PlayerWordOf(typed);
    const TWordRefusal refusal =
        WordRefusal(state_.PlayerWord, state_.PlayerLength, CheckPlayerWord());
    if (refusal != TWordRefusal::None) {
        Tell(OnRefused, this, refusal);
        state_.PlayerWord.clear();
        state_.PlayerLength = 0;
    }
    const TOutcome outcome = RoundOutcome(state_.PlayerLength, state_.ComputerLength);
    CreditRound(outcome, state_.PlayerScore, state_.ComputerScore);
    Tell(OnResult, this,
         TRoundResult{state_.PlayerLength, state_.PlayerWord, state_.ComputerLength,
                      state_.ComputerWord, FacesFor(outcome), state_.PlayerScore,
                      state_.ComputerScore});
}

// ---- New word

void TRound::NewWord() {
    Tell(OnNewWord, this);
    state_.DrawReady = true;
    state_.NextTile = 1;
    state_.Letters.clear();
}
