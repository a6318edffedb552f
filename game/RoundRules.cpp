/*
 * Turns a typed word and two lengths into a refusal, an outcome, points, faces and French texts.
 * The functions share no state, and the round chains them: the word is normalised and tested, the
 * lengths left after the test give the outcome, and that alone decides points and faces.
 */
#include "game/RoundRules.h"

// Repeated letters carry the odds: E fills 11 of these 29 slots, Y only one.
const char* const kVowelPool = "AEIOEUYAEAEIEOEIAEUAEIAEOEIAE";
const char* const kConsonantPool = "BCDFGHJKLMNPQRSTVMWMXRZBDCLMNRTVMNLDCR";

QString PlayerWordOf(const QString& typed) {
    QString word = typed;
    // An accented letter stays as typed, so it equals no tile, the pools holding only A to Z.
    for (QChar& c : word)
        if (c >= QChar('a') && c <= QChar('z')) c = QChar(c.unicode() - 'a' + 'A');
    return word;
}

TWordRefusal WordRefusal(const QString& word, int claimedLength, bool onTiles) {
    // With a claim of 0 the letter test is skipped, and an empty word then passes the length test
    // too.
    if (claimedLength != 0 && !onTiles) return TWordRefusal::NotOnTiles;
    if (word.size() != claimedLength) return TWordRefusal::TooFewLetters;
    return TWordRefusal::None;
}

QString RefusalText(TWordRefusal refusal) {
    switch (refusal) {
    case TWordRefusal::NotOnTiles:
        return QStringLiteral(" vous ne devez utiliser que les lettres des cases ci-dessus, "
                              "vous marquez 0 points !");
    case TWordRefusal::TooFewLetters:
        return QStringLiteral(" vous n avez pas saisi assez de lettres, vous marquez 0 points !");
    case TWordRefusal::None:
        break;
    }
    return QString();
}

TOutcome RoundOutcome(int playerLength, int computerLength) {
    if (computerLength > playerLength) return TOutcome::ComputerAhead;
    if (playerLength > computerLength) return TOutcome::PlayerAhead;
    // The lengths are equal here, so testing one is enough: 4 and 4 tie, 0 and 0 mean no words.
    return playerLength != 0 ? TOutcome::Tie : TOutcome::NoWords;
}

TPoints PointsFor(TOutcome outcome) {
    switch (outcome) {
    case TOutcome::PlayerAhead:
        return {1, 0};
    case TOutcome::ComputerAhead:
        return {0, 1};
    case TOutcome::Tie:
        return {1, 1};
    case TOutcome::NoWords:
        break;
    }
    return {0, 0};
}

TFaces FacesFor(TOutcome outcome) {
    switch (outcome) {
    case TOutcome::ComputerAhead:
        return {TFace::Sad, TFace::Smiling};
    case TOutcome::PlayerAhead:
        return {TFace::Smiling, TFace::Sad};
    case TOutcome::Tie:
        return {TFace::Straight, TFace::Straight};
    case TOutcome::NoWords:
        break;
    }
    return {TFace::Sad, TFace::Sad};
}

// Zero stays singular, as in French: "0  lettre", "1  lettre", "2  lettres".
QString LengthText(int n) {
    return QString::number(n) + QStringLiteral("  lettre") +
           (n > 1 ? QStringLiteral("s") : QString());
}
