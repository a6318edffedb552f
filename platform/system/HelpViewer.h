#pragma once
// The program's help window: a browser over the help file (HTML) with links
// between topics and contents/back/forward navigation.
#include <QString>

class QWidget;
class QTextBrowser;

// Opens the help window, or brings it to the front, at the contents page (the
// top) of helpFile. A relative name is looked for in the current directory,
// then in the program's own folder, then in its data folder. When the file can't be read the window
// says so in French and the call returns false.
bool ShowHelpContents(const QString& helpFile);

// The full path ShowHelpContents would open for helpFile (the name in the
// current directory when it is found nowhere).
QString ResolveHelpFile(const QString& helpFile);

// The help window and its browser once a first call has created them, else null.
QWidget* HelpWindow();
QTextBrowser* HelpBrowser();
