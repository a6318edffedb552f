#pragma once
// Creates the program's windows once, in their fixed order: the main window
// first, then the scores, result, About and information dialogs, and wires
// them to the round and to each other.
void CreateGameForms();
// Frees them again (the tests start every game afresh).
void DestroyGameForms();
