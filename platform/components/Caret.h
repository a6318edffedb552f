#pragma once
// The desktop caret: one per program, owned by one windowed control at a time.
// It is a solid block that inverts the pixels under it and blinks at the
// desktop's cursor rate while its owner has the keyboard focus.
//
// Hiding is counted as on the old desktop: a new caret starts hidden (count 1),
// each HideCaret adds one, each ShowCaret takes one off, and the caret can be
// seen only at a count of 0. Creating a caret replaces the one that exists.
#include <QRect>

class TWinControl;

// Creates a solid caret of the given size (0 or less: one pixel) for the
// control, at (0, 0) of its client area, hidden. Replaces any existing caret.
bool CreateCaret(TWinControl* Control, int Width, int Height);
// Destroys the caret; false when there is none.
bool DestroyCaret();
// Take one off / add one to the hide count. A null control means whichever
// control owns the caret; another control than the owner fails.
bool ShowCaret(TWinControl* Control);
bool HideCaret(TWinControl* Control);
// Moves the caret, in its owner's client coordinates. A caret that lands in a
// new place (or a new size) starts its blink over, lit.
bool SetCaretPos(int X, int Y);
QPoint GetCaretPos();

// Half a blink period in milliseconds: how long the caret stays on (and off).
// SetCaretBlinkTime(0) keeps it on without blinking, a negative value returns
// to the desktop's rate.
int GetCaretBlinkTime();
void SetCaretBlinkTime(int ms);

// The caret's state, for the controls and the tests.
bool CaretExists();
TWinControl* CaretOwner();
QRect CaretRect();    // in the owner's client coordinates
bool CaretShown();    // created, hide count 0 and its owner focused
bool CaretOnScreen(); // CaretShown and in the lit half of its blink, as drawn
