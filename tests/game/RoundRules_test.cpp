// The round's rules through the round itself: one table of typed words
// against drawn letters, claims and the computer's length, played by the
// round's own claim and check, whose events are read in the order it tells them.
#include <gtest/gtest.h>

#include <QStringList>

#include "game/Round.h"
#include "game/RoundRules.h"

namespace {

// A claim of 0 means none, and a computer length of 0 means that it found nothing. The points are
// what this round adds, not the totals.
struct RuleCase {
    const char* what;
    const char* letters;
    int claim;
    const char* typed;
    int computerLength;
    TWordRefusal refusal;
    int playerLength; // after the check
    const char* playerWord;
    TOutcome outcome;
    int playerPoints, computerPoints;
    TFace playerFace, computerFace;
};

using R = TWordRefusal;
using O = TOutcome;
using F = TFace;

// The letters are tested before the length: ZZ fails both and is reported as NotOnTiles. Each tile
// serves once, so HOTTE fails for its second T. Without a claim the letters are not tested, and
// ZZZ is refused as TooFewLetters though it is longer than 0. A refused word counts as length 0,
// and the lengths then decide: 5 against 6 credits the computer, 6 against 6 both, 0 against 0
// nobody.
const RuleCase kCases[] = {
    {"valid word, shorter than the computer's", "CHATONER", 5, "chant", 6, R::None, 5, "CHANT",
     O::ComputerAhead, 0, 1, F::Sad, F::Smiling},
    {"fewer letters than claimed", "CHATONER", 5, "CHAT", 6, R::TooFewLetters, 0, "",
     O::ComputerAhead, 0, 1, F::Sad, F::Smiling},
    {"a letter not on the tiles", "CHATONER", 5, "CHAUD", 6, R::NotOnTiles, 0, "", O::ComputerAhead,
     0, 1, F::Sad, F::Smiling},
    {"a tile used twice", "CHATONER", 5, "HOTTE", 6, R::NotOnTiles, 0, "", O::ComputerAhead, 0, 1,
     F::Sad, F::Smiling},
    {"an accented letter fails the letter test", "CHATONER", 5, "CHÂTE", 6, R::NotOnTiles, 0, "",
     O::ComputerAhead, 0, 1, F::Sad, F::Smiling},
    {"a refused word is refused once, not also for its length", "CHATONER", 5, "ZZ", 6,
     R::NotOnTiles, 0, "", O::ComputerAhead, 0, 1, F::Sad, F::Smiling},
    {"an empty word with a claim", "CHATONER", 5, "", 6, R::TooFewLetters, 0, "", O::ComputerAhead,
     0, 1, F::Sad, F::Smiling},
    {"a word without a claim skips the letter test", "CHATONER", 0, "ZZZ", 6, R::TooFewLetters, 0,
     "", O::ComputerAhead, 0, 1, F::Sad, F::Smiling},
    {"no claim, no word", "CHATONER", 0, "", 6, R::None, 0, "", O::ComputerAhead, 0, 1, F::Sad,
     F::Smiling},
    {"equal lengths", "CHATONER", 6, "CHATON", 6, R::None, 6, "CHATON", O::Tie, 1, 1, F::Straight,
     F::Straight},
    {"longer than the computer's", "CHATONER", 7, "charton", 6, R::None, 7, "CHARTON",
     O::PlayerAhead, 1, 0, F::Smiling, F::Sad},
    {"longer than nothing found", "CHATONER", 3, "CHA", 0, R::None, 3, "CHA", O::PlayerAhead, 1, 0,
     F::Smiling, F::Sad},
    {"nothing against nothing", "CHATONER", 5, "ZZZZZ", 0, R::NotOnTiles, 0, "", O::NoWords, 0, 0,
     F::Sad, F::Sad},
};

TEST(RoundRules, WordsClaimsCreditsAndFaces) {
    for (const RuleCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TRoundState start;
        // The state is that of a finished draw, with eight letters placed and the computer's
        // search done. That is why the word list below can stay empty.
        start.Letters = QString::fromLatin1(c.letters);
        start.NextTile = 9;
        start.ComputerLength = c.computerLength;
        start.ComputerWord = c.computerLength ? "CHATON" : "RIEN TROUVE !";
        // The scores only grow, from wherever they stood.
        start.PlayerScore = 4;
        // The two scores start from different numbers, so a point given to the wrong side, or a
        // score copied from the other, shows up.
        start.ComputerScore = 7;
        TStringList words;
        TRound round(words, start);
        QStringList events;
        // The handlers are set before the first call, and each adds one entry to the same list, so
        // the list holds both which events came and in what order.
        round.OnClaimed = [&](TObject*, int n) { events << QString("claimed %1").arg(n); };
        round.OnNewWord = [&](TObject*) { events << "new word"; };
        round.OnCheckStarted = [&](TObject*) { events << "check"; };
        round.OnRefused = [&](TObject*, TWordRefusal r) {
            EXPECT_EQ(r, c.refusal);
            events << "refused";
        };
        // This keeps its default values if no result is told; the missing "result" in the event
        // list then gives the cause.
        TRoundResult result;
        round.OnResult = [&](TObject*, const TRoundResult& r) {
            result = r;
            events << "result";
        };

        // Claim takes the index of the chosen item, as the window's group gives it: 5 letters are
        // index 2, and -1 stands for no choice.
        round.Claim(c.claim ? c.claim - 3 : -1);
        round.Check(QString::fromUtf8(c.typed));

        // Without a claim the board goes back to the draw before the word is typed;
        // the result dialog is up behind a refusal's message, and the result comes last.
        QStringList expected = {QString("claimed %1").arg(c.claim)};
        if (c.claim == 0) expected << "new word";
        expected << "check";
        if (c.refusal != R::None) expected << "refused";
        expected << "result";
        EXPECT_EQ(events.join(", ").toStdString(), expected.join(", ").toStdString());

        EXPECT_EQ(result.PlayerLength, c.playerLength);
        EXPECT_EQ(result.PlayerWord, QString::fromLatin1(c.playerWord));
        EXPECT_EQ(result.ComputerLength, c.computerLength);
        // The computer's word must reach the result even without a claim, when the board has
        // already been reset before the check.
        EXPECT_EQ(result.ComputerWord, start.ComputerWord);
        EXPECT_EQ(result.Outcome, c.outcome);
        EXPECT_EQ(result.PlayerScore - 4, c.playerPoints);
        EXPECT_EQ(result.ComputerScore - 7, c.computerPoints);
        EXPECT_EQ(result.Faces.player, c.playerFace);
        EXPECT_EQ(result.Faces.computer, c.computerFace);
        // The round's own state has to agree with the result it told, since the next round's
        // scores go on from the state.
        EXPECT_EQ(round.State().PlayerLength, c.playerLength);
        EXPECT_EQ(round.State().PlayerWord, QString::fromLatin1(c.playerWord));
        EXPECT_EQ(round.State().PlayerScore, result.PlayerScore);
        EXPECT_EQ(round.State().ComputerScore, result.ComputerScore);
    }
}

// The length texts have two spaces, and 0 takes the singular as 1 does. In the last line é stays,
// T and the hyphen are unchanged, and only z becomes Z; a general upper-casing would also turn é
// into É.
TEST(RoundRules, TextsOfLengthsAndRefusals) {
    EXPECT_EQ(LengthText(0), "0  lettre");
    EXPECT_EQ(LengthText(1), "1  lettre");
    EXPECT_EQ(LengthText(5), "5  lettres");
    EXPECT_EQ(RefusalText(TWordRefusal::None), "");
    EXPECT_EQ(RefusalText(TWordRefusal::TooFewLetters),
              " vous n avez pas saisi assez de lettres, vous marquez 0 points !");
    EXPECT_EQ(
        RefusalText(TWordRefusal::NotOnTiles),
        " vous ne devez utiliser que les lettres des cases ci-dessus, vous marquez 0 points !");
    // Only a to z are upper-cased: accented letters stay as typed.
    EXPECT_EQ(PlayerWordOf("éTé-z"), "éTé-Z");
}

} // namespace
