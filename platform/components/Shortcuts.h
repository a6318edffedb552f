#pragma once
// Keys that stand for a click, for controls that never take the keyboard
// focus (the game's round buttons), so that the game can be played without
// a mouse; and keys bound to a handler of a window.
#include <QKeySequence>
#include <QList>
#include <functional>
#include <initializer_list>

#include "platform/components/Controls.h"

// A key with the modifiers held: a virtual key code ('A' to 'Z', '0' to '9',
// VK_RETURN, VK_ESCAPE, VK_F1, ...) and the scShift, scCtrl and scAlt bits.
using TShortCut = unsigned short;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut ShortCut(unsigned short Key, TShiftState Shift);

// The keys Qt knows for a shortcut: VK_RETURN is both Enter keys (the main
// one and the keypad's); none for a key Qt has no name for.
QList<QKeySequence> KeySequencesOf(TShortCut key);
// The key's name as Qt spells it in any language ("Return" for VK_RETURN,
// "Ctrl+Q"), for assistive technologies; empty for a key Qt has no name for.
QString ShortCutToText(TShortCut key);

// Each key clicks control while a left click on its middle would reach it:
// the control is shown and enabled in the active window and no other control
// covers it. A key typed into an edit stays the edit's.
void ClickOnKeys(TControl* control, std::initializer_list<TShortCut> keys);
void ClickOnKeys(TControl* control, const QList<QKeySequence>& keys);

// Each key runs handler while owner's window is the active one; an error
// goes to the default error handler.
void RunOnKeys(TControl* owner, std::initializer_list<TShortCut> keys,
               const std::function<void()>& handler);

// Whether a click on the middle of the control would reach it.
bool ReachableByClick(const TControl* control);
