#pragma once
// Creates the program's windows once, in their fixed order: the main window
// first, then the scores, result, About and information dialogs.
void CreateGameForms();
// Frees them again (the tests start every game afresh).
void DestroyGameForms();
