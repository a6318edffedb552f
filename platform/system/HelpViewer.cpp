#include "platform/system/HelpViewer.h"

#include "platform/system/System.h"
#include "platform/system/WindowSystem.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

namespace {

// A help file is text: a NUL near its start means some other kind of file
// (an old binary help file, say), which the browser would show as garbage.
bool LooksLikeText(QFile& f) {
    const QByteArray head = f.peek(4096);
    return !head.contains('\0');
}

THelpPictures& HelpPictures() {
    static THelpPictures pictures;
    return pictures;
}

THelpAnnouncer& HelpAnnouncer() {
    static THelpAnnouncer announcer;
    return announcer;
}

void Tell(QWidget* w, const QString& text) {
    if (HelpAnnouncer()) HelpAnnouncer()(w, text);
}

// The browser takes the help's pictures from the program, each drawn for the
// screen's scale, and reads any other resource as usual. Its caret moves as
// in a browser's caret mode: the arrows by line, Tab and K by link, H
// by heading, each link and heading reached told by its text and kind.
class THelpBrowser : public QTextBrowser {
  public:
    explicit THelpBrowser(QWidget* parent) : QTextBrowser(parent) {
        // A link followed takes the caret to where it leads, and what is there is told.
        connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
            if (hasFocus()) CaretToAnchor(url.fragment());
        });
    }

    void CaretToAnchor(const QString& name) {
        QTextBlock target = document()->begin();
        for (QTextBlock b = target; b.isValid() && !name.isEmpty(); b = b.next()) {
            bool found = b.charFormat().anchorNames().contains(name);
            for (auto it = b.begin(); !it.atEnd() && !found; ++it)
                found = it.fragment().charFormat().anchorNames().contains(name);
            if (found) {
                target = b;
                break;
            }
        }
        QTextCursor c(target);
        setTextCursor(c);
        ensureCursorVisible();
        Tell(this, target.text().trimmed());
    }

    // The next heading after the caret's block (forward), or the last one before it.
    bool MoveToHeading(bool forward) {
        QTextBlock b = textCursor().block();
        for (b = forward ? b.next() : b.previous(); b.isValid();
             b = forward ? b.next() : b.previous()) {
            const int level = b.blockFormat().headingLevel();
            if (level <= 0) continue;
            QTextCursor c(b);
            setTextCursor(c);
            ensureCursorVisible();
            Tell(this, QStringLiteral("%1, titre de niveau %2").arg(b.text().trimmed()).arg(level));
            return true;
        }
        return false;
    }

    // Selects the next link after the caret (forward), or the last one before it.
    bool MoveToLink(bool forward) {
        const QTextCursor now = textCursor();
        const int from = forward ? now.selectionEnd() : now.selectionStart();
        struct Link {
            int start, end;
            QString href;
        };
        std::vector<Link> links;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const QString h =
                    f.charFormat().isAnchor() ? f.charFormat().anchorHref() : QString();
                if (h.isEmpty()) continue;
                // One link may be written in several pieces (a bold word in it).
                if (!links.empty() && links.back().href == h && links.back().end == f.position())
                    links.back().end += f.length();
                else
                    links.push_back({f.position(), f.position() + f.length(), h});
            }
        const Link* found = nullptr;
        for (const Link& l : links) {
            if (forward && l.start >= from) {
                found = &l;
                break;
            }
            if (!forward && l.end <= from) found = &l;
        }
        if (!found) return false;
        QTextCursor c(document());
        c.setPosition(found->start);
        c.setPosition(found->end, QTextCursor::KeepAnchor);
        setTextCursor(c);
        ensureCursorVisible();
        Tell(this, c.selectedText() + QStringLiteral(", lien"));
        return true;
    }

  protected:
    // Tab goes from link to link; the one reached is told, as it is not
    // under the pointer (Qt tells only those).
    bool focusNextPrevChild(bool next) override {
        const int before = textCursor().position();
        if (!QTextBrowser::focusNextPrevChild(next)) return false;
        const QTextCursor c = textCursor();
        if (c.hasSelection() && c.position() != before && c.charFormat().isAnchor())
            Tell(this, c.selectedText() + QStringLiteral(", lien"));
        return true;
    }

    void keyPressEvent(QKeyEvent* e) override {
        // H and K as a screen reader has them in a browser: the next heading
        // or link, with Shift the previous one.
        const auto mods = e->modifiers() & ~Qt::KeypadModifier;
        const bool forward = mods == Qt::NoModifier;
        if ((e->key() == Qt::Key_H || e->key() == Qt::Key_K) &&
            (forward || mods == Qt::ShiftModifier)) {
            const bool heading = e->key() == Qt::Key_H;
            if (!(heading ? MoveToHeading(forward) : MoveToLink(forward)))
                Tell(this, QString::fromUtf8(
                               heading ? (forward ? "Plus de titre après" : "Plus de titre avant")
                                       : (forward ? "Plus de lien après" : "Plus de lien avant")));
            e->accept();
            return;
        }
        QTextBrowser::keyPressEvent(e);
    }

    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::ImageResource && HelpPictures()) {
            const QImage image = HelpPictures()(name.fileName(), devicePixelRatioF());
            if (!image.isNull()) return image;
        }
        return QTextBrowser::loadResource(type, name);
    }
};

// The help's text to a screen reader: a read-only document with a caret,
// read line by line as it is laid out on the screen.
class THelpTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit THelpTextAccessible(QTextBrowser* b) : QAccessibleWidget(b, QAccessible::Document) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        s.focusable = true;
        return s;
    }

    int characterCount() const override { return Doc()->characterCount() - 1; }
    QString text(int start, int end) const override {
        QTextCursor c(Doc());
        c.setPosition(Clamp(start));
        c.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        return c.selectedText()
            .replace(QChar::ParagraphSeparator, u'\n')
            .replace(QChar::LineSeparator, u'\n');
    }
    // A line is a line on the screen, not a whole paragraph.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
        const QTextBlock block = Doc()->findBlock(Clamp(offset));
        const QTextLine line =
            block.layout() ? block.layout()->lineForTextPosition(Clamp(offset) - block.position())
                           : QTextLine();
        *start = block.position() + (line.isValid() ? line.textStart() : 0);
        *end = line.isValid() ? *start + line.textLength() : block.position() + block.length() - 1;
        // The paragraph's end goes with its last line.
        if (!line.isValid() || line.lineNumber() == block.layout()->lineCount() - 1)
            *end = qMin(block.position() + block.length(), characterCount());
        return text(*start, *end);
    }

    int cursorPosition() const override { return Browser()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor c = Browser()->textCursor();
        c.setPosition(Clamp(position));
        Browser()->setTextCursor(c);
    }
    int selectionCount() const override { return Browser()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        const QTextCursor c = Browser()->textCursor();
        *start = *end = 0;
        if (index == 0 && c.hasSelection()) {
            *start = c.selectionStart();
            *end = c.selectionEnd();
        }
    }
    void setSelection(int, int start, int end) override {
        QTextCursor c = Browser()->textCursor();
        c.setPosition(Clamp(start));
        c.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        Browser()->setTextCursor(c);
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        QTextCursor c = Browser()->textCursor();
        c.clearSelection();
        Browser()->setTextCursor(c);
    }
    QRect characterRect(int offset) const override {
        QTextCursor c(Doc());
        c.setPosition(Clamp(offset));
        QRect r = Browser()->cursorRect(c);
        c.movePosition(QTextCursor::NextCharacter);
        r.setRight(qMax(r.left(), Browser()->cursorRect(c).left()));
        return QRect(Browser()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Browser()->cursorForPosition(Browser()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
    // One run of no particular attributes over the whole text.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }

  private:
    QTextBrowser* Browser() const { return static_cast<QTextBrowser*>(widget()); }
    QTextDocument* Doc() const { return Browser()->document(); }
    int Clamp(int offset) const { return qBound(0, offset, characterCount()); }
};

QAccessibleInterface* HelpTextFactory(const QString&, QObject* object) {
    if (auto* b = dynamic_cast<THelpBrowser*>(object)) return new THelpTextAccessible(b);
    return nullptr;
}

class THelpWindow : public QWidget {
  public:
    THelpWindow() : QWidget(nullptr, Qt::Window) {
        setWindowTitle(QStringLiteral("Aide de LEXIDOR"));
        setAccessibleName(windowTitle());
        resize(640, 560);
        setMinimumSize(320, 240);

        FContents = MakeButton(QStringLiteral("Sommaire"));
        FBack = MakeButton(QStringLiteral("Précédent"));
        FForward = MakeButton(QStringLiteral("Suivant"));
        FBack->setEnabled(false);
        FForward->setEnabled(false);

        FBrowser = new THelpBrowser(this);
        FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
        FBrowser->setAccessibleName(QStringLiteral("Texte de l'aide"));
        FBrowser->setOpenExternalLinks(false);
        // A caret that the arrow keys move line by line, which a screen
        // reader follows; links still open with Enter.
        FBrowser->setTextInteractionFlags(Qt::TextBrowserInteraction |
                                          Qt::TextSelectableByKeyboard);

        auto* bar = new QHBoxLayout;
        bar->addWidget(FContents);
        bar->addWidget(FBack);
        bar->addWidget(FForward);
        bar->addStretch(1);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(bar);
        layout->addWidget(FBrowser, 1);

        connect(FContents, &QPushButton::clicked, this, [this] { Open(FFile); });
        connect(FBack, &QPushButton::clicked, FBrowser, &QTextBrowser::backward);
        connect(FForward, &QPushButton::clicked, FBrowser, &QTextBrowser::forward);
        connect(FBrowser, &QTextBrowser::backwardAvailable, FBack, &QPushButton::setEnabled);
        connect(FBrowser, &QTextBrowser::forwardAvailable, FForward, &QPushButton::setEnabled);
        new QShortcut(QKeySequence::Back, this, FBrowser, &QTextBrowser::backward);
        new QShortcut(QKeySequence::Forward, this, FBrowser, &QTextBrowser::forward);
        new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    }

    QTextBrowser* Browser() const { return FBrowser; }

  protected:
    void closeEvent(QCloseEvent* e) override {
        // The window that opened the help has the keyboard again, asked
        // while the help still has it.
        if (isActiveWindow()) WindowSystem::HandBack(this, WindowSystem::TransientParent(this));
        QWidget::closeEvent(e);
    }

  public:
    // Shows the top of the file, or a message when it can't be read.
    bool Open(const QString& name) {
        FFile = name;
        if (name.isEmpty()) {
            ShowMessage(QStringLiteral("Aucun fichier d'aide n'est indiqué."));
            return false;
        }
        const QString path = ResolveHelpFile(name);
        QFile f(path);
        if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
            ShowMessage(QStringLiteral("Impossible d'ouvrir le fichier d'aide « %1 ».").arg(name));
            return false;
        }
        if (!LooksLikeText(f)) {
            ShowMessage(QStringLiteral("Le fichier d'aide « %1 » n'est pas lisible.").arg(name));
            return false;
        }
        f.close();

        const QUrl url = QUrl::fromLocalFile(path);
        // The browser skips loading a file it already shows, but the file may have
        // changed since, or a message may stand in its place.
        if (FBrowser->source().adjusted(QUrl::RemoveFragment) == url) FBrowser->reload();
        FBrowser->setSource(url, QTextDocument::HtmlResource);
        FBrowser->horizontalScrollBar()->setValue(0);
        FBrowser->verticalScrollBar()->setValue(0);
        return true;
    }

  private:
    QPushButton* MakeButton(const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setAccessibleName(text);
        b->setAutoDefault(false);
        return b;
    }

    void ShowMessage(const QString& text) {
        FBrowser->clearHistory();
        // On the help page's own ground, whatever the desktop's theme.
        FBrowser->setHtml(QStringLiteral("<body style=\"background-color:#ffffff\">"
                                         "<p style=\"color:#a00000; font-weight:bold\">%1</p>"
                                         "</body>")
                              .arg(text.toHtmlEscaped()));
    }

    QTextBrowser* FBrowser;
    QPushButton* FContents;
    QPushButton* FBack;
    QPushButton* FForward;
    QString FFile;
};

QPointer<THelpWindow> window;

THelpWindow* TheWindow() {
    if (!window) {
        static const bool factory = (QAccessible::installFactory(HelpTextFactory), true);
        Q_UNUSED(factory);
        window = new THelpWindow;
        // A top-level window without a parent: free it with the message loop.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete window.data(); });
    }
    return window;
}

} // namespace

QString ResolveHelpFile(const QString& helpFile) {
    if (helpFile.isEmpty() || QFileInfo(helpFile).isAbsolute()) return helpFile;
    // A bare name is the program's own file, never one that happens to lie in
    // the folder the game was started from.
    if (!helpFile.contains(u'/')) return ProgramFileIn(ProgramDir(), helpFile);
    return QDir::cleanPath(QDir::current().absoluteFilePath(helpFile));
}

bool ShowHelpContents(const QString& helpFile) {
    THelpWindow* w = TheWindow();
    const bool ok = w->Open(helpFile);
    if (w->isMinimized()) w->showNormal();
    if (!w->isVisible()) {
        // Above the window that opens it, centred on the screen like the game's own windows.
        WindowSystem::SetTransientParent(w, WindowSystem::OpeningWindow(w));
        WindowSystem::CentreTopLevel(w);
    }
    w->show();
    WindowSystem::Activate(w);
    return ok;
}

QWidget* HelpWindow() {
    return window;
}

void SetHelpAnnouncer(THelpAnnouncer announcer) {
    HelpAnnouncer() = std::move(announcer);
}

void SetHelpPictures(THelpPictures pictures) {
    HelpPictures() = std::move(pictures);
}

QTextBrowser* HelpBrowser() {
    return window ? window->Browser() : nullptr;
}
