#pragma once
// The desktop's "open" action: a document or web address handed to the
// user's default handler.
#include <QString>

// Opens the target as an address with the desktop's own service (xdg-open
// behind Qt), never through a shell command line; false when the desktop
// refused it.
bool ShellOpen(const QString& target);
