#include "platform/system/HelpViewer.h"

#include "platform/system/System.h"
#include "platform/system/WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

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

// The browser takes the help's pictures from the program, each drawn for the
// screen's scale, and reads any other resource as usual.
class THelpBrowser : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::ImageResource && HelpPictures()) {
            const QImage image = HelpPictures()(name.fileName(), devicePixelRatioF());
            if (!image.isNull()) return image;
        }
        return QTextBrowser::loadResource(type, name);
    }
};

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

void SetHelpPictures(THelpPictures pictures) {
    HelpPictures() = std::move(pictures);
}

QTextBrowser* HelpBrowser() {
    return window ? window->Browser() : nullptr;
}
