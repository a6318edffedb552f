#pragma once
// The program's help window: a browser over the help file (HTML) with links
// between topics and contents/back/forward navigation. Its text is a
// read-only document with a caret: the arrows read it line by line, Tab goes
// (or K) from link to link and H to the next heading, with Shift backwards.
#include <QImage>
#include <QString>
#include <functional>

class QWidget;
class QTextBrowser;

// Opens the help window, or brings it to the front, at the contents page (the
// top) of helpFile. A bare name is looked for in the program's own folder,
// then in its data folder, never in the current directory. When the file
// can't be read the window says so in French and the call returns false.
bool ShowHelpContents(const QString& helpFile);

// The full path ShowHelpContents would open for helpFile (the name beside
// the program when it is found nowhere).
QString ResolveHelpFile(const QString& helpFile);

// Where the help's pictures come from: the picture of a file name
// ("scores.xpm") for a screen of that scale, or a null image to read the file
// beside the help. The program's pictures are compiled in, above this layer.
using THelpPictures = std::function<QImage(const QString& name, qreal scale)>;
void SetHelpPictures(THelpPictures pictures);

// How the help tells a screen reader what the caret reached (a link, a
// heading); lent by the layer that speaks to assistive technologies.
using THelpAnnouncer = std::function<void(QWidget* w, const QString& text)>;
void SetHelpAnnouncer(THelpAnnouncer announcer);

// The help window and its browser once a first call has created them, else null.
QWidget* HelpWindow();
QTextBrowser* HelpBrowser();
