#pragma once
// Keys that stand for a click, for controls that never take the keyboard
// focus (the game's round buttons), so that the game can be played without
// a mouse.
#include <QKeySequence>
#include <QList>

class TControl;

// Each key clicks control while a left click on its middle would reach it:
// the control is shown and enabled in the active window and no other control
// covers it. A key typed into an edit stays the edit's.
void ClickOnKeys(TControl* control, const QList<QKeySequence>& keys);

// Whether a click on the middle of the control would reach it.
bool ReachableByClick(const TControl* control);
