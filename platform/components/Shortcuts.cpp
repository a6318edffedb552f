/*
 * Packs a key and its modifiers into one number, turns that into Qt key sequences, and binds these
 * to a click on a control or to a handler. One number can give no, one or two sequences, so the
 * binding functions work on flattened lists and make a QShortcut for each sequence. The shortcut
 * is a child of its control or owner and goes with it.
 */
#include "platform/components/Shortcuts.h"

#include <QShortcut>

#include "platform/components/Accessible.h"
#include "platform/components/Controls.h"

bool ReachableByClick(const TControl* control) {
    if (!control || !control->isVisible() || !control->isEnabled()) return false;
    QWidget* top = control->window();
    // childAt gives the innermost visible child at that point, so a covering sibling, or a middle
    // lying outside the window, makes the comparison fail.
    return top->childAt(control->mapTo(top, control->rect().center())) == control;
}

TShortCut ShortCut(unsigned short Key, TShiftState Shift) {
    // The mask keeps a key code out of the modifier bits: 'Q' (0x51) with Ctrl gives 0x4051, which
    // KeySequencesOf splits again into Key_Q and Qt::CTRL.
    TShortCut s = Key & 0x0FFF;
    if (Shift & ssShift) s |= scShift;
    if (Shift & ssCtrl) s |= scCtrl;
    if (Shift & ssAlt) s |= scAlt;
    return s;
}

QList<QKeySequence> KeySequencesOf(TShortCut key) {
    const unsigned short vk = key & 0x0FFF;
    QList<int> qtKeys;
    if (vk >= 'A' && vk <= 'Z')
        qtKeys = {Qt::Key_A + (vk - 'A')};
    else if (vk >= '0' && vk <= '9')
        qtKeys = {Qt::Key_0 + (vk - '0')};
    else if (vk >= VK_F1 && vk <= VK_F12)
        qtKeys = {Qt::Key_F1 + (vk - VK_F1)};
    else if (vk == VK_RETURN)
        qtKeys = {Qt::Key_Return, Qt::Key_Enter};
    else
        for (int k : {Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Space, Qt::Key_End,
                      Qt::Key_Home, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down,
                      Qt::Key_Delete, Qt::Key_Menu})
            if (QtKeyToVirtualKey(k) == vk) qtKeys = {k};
    int mods = 0;
    if (key & scShift) mods |= Qt::SHIFT;
    if (key & scCtrl) mods |= Qt::CTRL;
    if (key & scAlt) mods |= Qt::ALT;
    QList<QKeySequence> sequences;
    for (int k : qtKeys)
        sequences << QKeySequence(mods | k);
    return sequences;
}

QString ShortCutToText(TShortCut key) {
    const QList<QKeySequence> sequences = KeySequencesOf(key);
    // Of the two Enter keys the first, Return, gives the name.
    return sequences.isEmpty() ? QString() : sequences.first().toString(QKeySequence::PortableText);
}

namespace {
QList<QKeySequence> AllKeySequencesOf(std::initializer_list<TShortCut> keys) {
    QList<QKeySequence> sequences;
    for (TShortCut key : keys)
        sequences << KeySequencesOf(key);
    return sequences;
}
} // namespace

void ClickOnKeys(TControl* control, std::initializer_list<TShortCut> keys) {
    ClickOnKeys(control, AllKeySequencesOf(keys));
}

void RunOnKeys(TControl* owner, std::initializer_list<TShortCut> keys,
               const std::function<void()>& handler) {
    for (const QKeySequence& key : AllKeySequencesOf(keys)) {
        auto* shortcut = new QShortcut(key, owner);
        QObject::connect(shortcut, &QShortcut::activated, owner, [handler] { SafeCall(handler); });
    }
}

void ClickOnKeys(TControl* control, const QList<QKeySequence>& keys) {
    // A screen reader announces the keys with the control's press action.
    QStringList names;
    for (const QKeySequence& key : keys)
        names << key.toString(QKeySequence::NativeText);
    Accessible::AddKeys(control, names);
    for (const QKeySequence& key : keys) {
        // Owned by the control: active only while it is shown in the active window.
        auto* shortcut = new QShortcut(key, control);
        // Reach is tested at each key press, not when the keys are bound, because the control may
        // since have been hidden, disabled or covered.
        QObject::connect(shortcut, &QShortcut::activated, control, [control] {
            if (ReachableByClick(control)) SafeCall([control] { control->Click(); });
        });
    }
}
