#pragma once
// The round without any window: it owns the round's state and runs its
// sequence (name, draw, end of the countdown, claim, check, credit, result,
// new word), and says what happened through its events. The windows show
// what the events tell and forward the player's input to its methods; the
// events are wired to the windows where the windows are created.
#include <QString>
#include <functional>

#include "game/RoundRules.h"
#include "game/RoundState.h"
#include "platform/components/Classes.h"
#include "platform/system/StringList.h"

// What a check ends with: the two sides as the result dialog shows them, who
// is ahead and the faces that show it, and the scores after the credit.
struct TRoundResult {
    int PlayerLength = 0;
    QString PlayerWord;
    int ComputerLength = 0;
    QString ComputerWord;
    TOutcome Outcome = TOutcome::NoWords;
    TFaces Faces{TFace::Sad, TFace::Sad};
    int PlayerScore = 0;
    int ComputerScore = 0;
};

using TNameEvent = std::function<void(TObject* Sender, const QString& Name)>;
using TDrawFrameEvent = std::function<void(TObject* Sender, int Tile, QChar Letter)>;
using TClaimOpenEvent = std::function<void(TObject* Sender, bool Alarm)>;
using TClaimEvent = std::function<void(TObject* Sender, int Length)>;
using TRefusalEvent = std::function<void(TObject* Sender, TWordRefusal Refusal)>;
using TResultEvent = std::function<void(TObject* Sender, const TRoundResult& Result)>;

class TRound : public TObject {
  public:
    // wordList holds the lines of the dictionary file being scanned.
    explicit TRound(TStringList& wordList);
    // A round that goes on from the given state.
    TRound(TStringList& wordList, const TRoundState& start);

    const TRoundState& State() const { return FState; }
    // The pause after each frame of a draw, kFramePause until set (the tests
    // draw without it).
    void SetFramePause(int ms) { FFramePause = ms; }
    // Where the dictionary files are looked for (the program's folder at start).
    void SetProgramDir(const QString& dir) { FState.ProgramDir = dir; }

    // The player's input, in the order of a round.
    void Name(const QString& name);
    // 1 draws a vowel, any other kind a consonant; ignored while a draw runs.
    void DrawLetter(int kind);
    // The countdown raised its end event showing that text.
    void CountdownEnded(const QString& shown);
    // The claim group's item index (item i claims i + kShortestWord letters),
    // or -1 for none.
    void Claim(int itemIndex);
    // The word as typed in the word box.
    void Check(const QString& typed);
    void NewWord();

    // The name was validated.
    TNameEvent OnNamed;
    // A frame of the draw shows a letter on a tile (1 to 8).
    TDrawFrameEvent OnDrawFrame;
    // A letter is down on its tile (1 to 8), the draw's last frame.
    TDrawFrameEvent OnLetterDrawn;
    // The eighth letter is down: the countdown starts, the claim waits for its end.
    TNotifyEvent OnDrawComplete;
    // The claim is offered; Alarm when the countdown ran out.
    TClaimOpenEvent OnClaimOpen;
    // The claim is taken (0 for none): the word box opens.
    TClaimEvent OnClaimed;
    // The check begins: the result dialog comes up behind any message.
    TNotifyEvent OnCheckStarted;
    // The word is refused; the player is told before the round goes on.
    TRefusalEvent OnRefused;
    // The round is credited.
    TResultEvent OnResult;
    // The board goes back to the draw.
    TNotifyEvent OnNewWord;

  private:
    void SearchDictionaries();
    bool CheckPlayerWord() const;

    TRoundState FState;
    TStringList& FWordList;
    int FFramePause;
};
