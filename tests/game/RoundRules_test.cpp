// The round's rules on their own: one table of typed words against drawn
// letters, claims and the computer's length.
#include <gtest/gtest.h>

#include "game/RoundRules.h"
#include "game/WordSearch.h"

namespace {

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
        const QString letters = QString::fromLatin1(c.letters);
        QString word = PlayerWordOf(QString::fromUtf8(c.typed));
        int length = c.claim;
        const TWordRefusal refusal = WordRefusal(word, length, CanBuildWord(word, letters));
        EXPECT_EQ(refusal, c.refusal);
        if (refusal != TWordRefusal::None) {
            word.clear();
            length = 0;
        }
        EXPECT_EQ(length, c.playerLength);
        EXPECT_EQ(word, QString::fromLatin1(c.playerWord));

        const TOutcome outcome = RoundOutcome(length, c.computerLength);
        EXPECT_EQ(outcome, c.outcome);
        // The scores only grow, from wherever they stood.
        int player = 4, computer = 7;
        CreditRound(outcome, player, computer);
        EXPECT_EQ(player - 4, c.playerPoints);
        EXPECT_EQ(computer - 7, c.computerPoints);
        const TFaces faces = FacesFor(outcome);
        EXPECT_EQ(faces.player, c.playerFace);
        EXPECT_EQ(faces.computer, c.computerFace);
    }
}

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
