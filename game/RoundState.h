#pragma once
// The game's state for the whole run, owned by the round (TRound), which
// alone writes it; the windows read it through the round.
#include <QString>

struct TRoundState {
    // The drawn letters, upper-case A to Z, 0 to 8 of them in tile order.
    QString Letters;
    // The tile that the next letter goes into (1 to 8); 9 once the draw is complete.
    int NextTile = 1;
    // False while a draw runs: requests for letters are then ignored.
    bool DrawReady = true;
    // The player's typed word in upper case.
    QString PlayerWord;
    // The claimed length: 0, or 3 to 8.
    int PlayerLength = 0;
    // The computer's word, or "RIEN TROUVE !".
    QString ComputerWord;
    // The computer's length: 0, or 3 to 8.
    int ComputerLength = 0;
    // Whether the search found a word.
    bool WordFound = false;
    int PlayerScore = 0;
    int ComputerScore = 0;
    // The program's folder, ending with its separator.
    QString ProgramDir;
};
