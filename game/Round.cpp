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
TRound::TRound(TStringList& wordList) : FWordList(wordList), FFramePause(kFramePause) {
    FState.ProgramDir = ExtractFilePath(ProgramFilePath());
}

TRound::TRound(TStringList& wordList, const TRoundState& start)
    : FState(start), FWordList(wordList), FFramePause(kFramePause) {}

void TRound::Name(const QString& name) {
    Tell(OnNamed, this, name);
}

// ---- Letter draw

void TRound::DrawLetter(int kind) {
    if (!FState.DrawReady) return;
    Randomize();
    const QString pool = QString::fromLatin1(kind == 1 ? kVowelPool : kConsonantPool);
    QChar letter;
    for (int frame = 0; frame < kDrawFrames; ++frame) {
        // Set at every frame: a draw never starts a second draw inside itself.
        FState.DrawReady = false;
        letter = pool.at(Random(int(pool.size())));
        if (FState.NextTile >= 1 && FState.NextTile <= kTiles)
            Tell(OnDrawFrame, this, FState.NextTile, letter);
        Application->ProcessMessages();
        Sleep(FFramePause);
    }
    FState.Letters += letter;
    if (FState.NextTile >= 1 && FState.NextTile <= kTiles)
        Tell(OnLetterDrawn, this, FState.NextTile, letter);
    FState.NextTile += 1;
    if (FState.NextTile > kTiles) {
        Tell(OnDrawComplete, this);
        FState.PlayerLength = 0;
        FWordList.Clear();
        // The disabled buttons and the running countdown are painted before the search.
        Application->ProcessMessages();
        // A missing file ends the draw here: DrawReady stays false until the new word.
        SearchDictionaries();
    }
    FState.DrawReady = true;
}

void TRound::SearchDictionaries() {
    ::SearchDictionaries(FState, FWordList);
}

// ---- Claim, check and credit

void TRound::CountdownEnded(const QString& shown) {
    // Only a countdown that ran out reads zero: stopped by a click, it is silent.
    Tell(OnClaimOpen, this, shown == QStringLiteral("00:00:00"));
}

void TRound::Claim(int itemIndex) {
    FState.PlayerLength = itemIndex >= 0 ? itemIndex + kShortestWord : 0;
    Tell(OnClaimed, this, FState.PlayerLength);
    // Without a claim the board goes back to the draw at once; the word box
    // stays open and scores the abandoned round.
    if (FState.PlayerLength == 0) NewWord();
}

bool TRound::CheckPlayerWord() const {
    return CanBuildWord(FState.PlayerWord, FState.Letters);
}

void TRound::Check(const QString& typed) {
    Tell(OnCheckStarted, this);
    FState.PlayerWord = PlayerWordOf(typed);
    const TWordRefusal refusal =
        WordRefusal(FState.PlayerWord, FState.PlayerLength, CheckPlayerWord());
    if (refusal != TWordRefusal::None) {
        Tell(OnRefused, this, refusal);
        FState.PlayerWord.clear();
        FState.PlayerLength = 0;
    }
    const TOutcome outcome = RoundOutcome(FState.PlayerLength, FState.ComputerLength);
    const TPoints points = PointsFor(outcome);
    FState.PlayerScore += points.player;
    FState.ComputerScore += points.computer;
    Tell(OnResult, this,
         TRoundResult{FState.PlayerLength, FState.PlayerWord, FState.ComputerLength,
                      FState.ComputerWord, outcome, FacesFor(outcome), FState.PlayerScore,
                      FState.ComputerScore});
}

// ---- New word

void TRound::NewWord() {
    Tell(OnNewWord, this);
    FState.DrawReady = true;
    FState.NextTile = 1;
    FState.Letters.clear();
}
