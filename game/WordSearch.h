#pragma once
// The computer's search over the dictionary files and the letter test that
// the player's check shares. The round's SearchDictionaries forwards to the
// search with its state and its word list.
#include <QString>
#include <string_view>

#include "game/RoundState.h"
#include "platform/system/StringList.h"

// The text the computer shows when no file yields a word.
inline constexpr char kNothingFound[] = "RIEN TROUVE !";

// Whether word can be spelt from letters, each letter serving at most once.
// Characters are compared exactly: upper case matches only upper case. An
// empty word passes.
bool CanBuildWord(const QString& word, const QString& letters);

// Scans the word list against state.Letters: the first non-empty line that
// can be spelt sets WordFound and becomes ComputerWord; when none can,
// ComputerWord is "RIEN TROUVE !". Every line is examined, the last included.
void ScanWordList(TRoundState& state, const TStringList& list);

// Reads the dictionary files 8dico.dmp down to 3dico.dmp from
// state.ProgramDir (a file missing there is taken from the program's data
// folder when it is installed) into list and stops at the first that yields a word;
// ComputerLength is that file's number, or 0 when none yields one. A file
// that can't be read raises EFOpenError and ends the search there, with
// ComputerLength untouched and list empty.
void SearchDictionaries(TRoundState& state, TStringList& list);
