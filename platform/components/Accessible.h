#pragma once
// What the controls mean to assistive technologies where Qt cannot tell from
// a plain QWidget: the roles of the custom-painted controls and of the
// windows, the press action of a painted button with its keys, a name that
// holds still while a control animates, and what a screen reader must be
// told without the player asking.
#include <QAccessible>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace Accessible {

// The role a control shows (a push button, a group, a picture, a dialog, ...).
void SetRole(QWidget* w, QAccessible::Role role);
// A name that replaces the one that follows the control's text, once set
// (even empty): what the control means, not what it is drawing.
void SetName(QWidget* w, const QString& name);
void SetDescription(QWidget* w, const QString& description);
// Keys that click the control, shown as the key bindings of its press action.
void AddKeys(QWidget* w, const QStringList& keys);
QStringList Keys(const QWidget* w);
// A control that takes the focus only from the program (a group the player
// listens to), shown as focusable.
void SetFocusable(QWidget* w, bool focusable);

// Tells the screen reader text at once, as a notification of the window
// that holds w; nothing is shown.
void Announce(QWidget* w, const QString& text);
// Tells text as Announce does unless it would cut in: not while another
// window of the program has the keyboard, not within
// kQuietAfterKeyMs of the player's last key, nor within kPoliteGapMs of the
// last thing told (a little under five seconds: five of the countdown's
// seconds, 989 ms each, are 4.9 s). Returns whether it was told.
constexpr qint64 kQuietAfterKeyMs = 2000;
constexpr qint64 kPoliteGapMs = 4500;
bool AnnouncePolitely(QWidget* w, const QString& text);
// Hears every notice as it is told, even with no screen reader listening
// (a test); an empty function stops.
void SetAnnouncementListenerForTesting(std::function<void(QWidget*, const QString&)> listener);

// Installs the interfaces for the program's controls and keeps what a
// window holds current for assistive technologies when it is shown or
// hidden. Called by the application before any control is made.
void Install();

} // namespace Accessible
