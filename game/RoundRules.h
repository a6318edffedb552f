#pragma once
// The rules of a round without any window: how the typed word is read, which
// refusal a word meets, who is credited, and which faces show the outcome.
// The round (TRound) applies them in its order.
#include <QString>

// The vowel and consonant pools: each frame of a draw picks one slot of a pool.
extern const char* const kVowelPool;
extern const char* const kConsonantPool;

// The typed word as it is checked: a to z upper-cased, everything else kept.
QString PlayerWordOf(const QString& typed);

enum class TWordRefusal { None, NotOnTiles, TooFewLetters };

// The one refusal a word meets, if any. The letter test applies only to a
// claimed length; once it refuses, word and claim count as empty, so the
// length test cannot refuse as well. onTiles is the letter test's answer.
TWordRefusal WordRefusal(const QString& word, int claimedLength, bool onTiles);

// What the player is told after their name; empty for TWordRefusal::None.
QString RefusalText(TWordRefusal refusal);

enum class TOutcome { ComputerAhead, PlayerAhead, Tie, NoWords };

TOutcome RoundOutcome(int playerLength, int computerLength);

// The round's points: one to the longer word, one each for equal non-zero
// lengths, none for two empty hands.
struct TPoints {
    int player = 0;
    int computer = 0;
};
TPoints PointsFor(TOutcome outcome);

enum class TFace { Sad, Smiling, Straight };
struct TFaces {
    TFace player;
    TFace computer;
};

TFaces FacesFor(TOutcome outcome);

// "N  lettre" or "N  lettres".
QString LengthText(int n);
