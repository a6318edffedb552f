#include "platform/system/HelpViewer.h"

#include "platform/system/System.h"
#include "platform/system/WindowSystem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QCloseEvent>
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

        contents_ = MakeButton(QStringLiteral("Sommaire"));
        back_ = MakeButton(QStringLiteral("Précédent"));
        forward_ = MakeButton(QStringLiteral("Suivant"));
        back_->setEnabled(false);
        forward_->setEnabled(false);

        browser_ = new THelpBrowser(this);
        browser_->setObjectName(QStringLiteral("HelpBrowser"));
        browser_->setAccessibleName(QStringLiteral("Texte de l'aide"));
        browser_->setOpenExternalLinks(false);

        auto* bar = new QHBoxLayout;
        bar->addWidget(contents_);
        bar->addWidget(back_);
        bar->addWidget(forward_);
        bar->addStretch(1);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(bar);
        layout->addWidget(browser_, 1);

        connect(contents_, &QPushButton::clicked, this, [this] { Open(file_); });
        connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
        new QShortcut(QKeySequence::Back, this, browser_, &QTextBrowser::backward);
        new QShortcut(QKeySequence::Forward, this, browser_, &QTextBrowser::forward);
        new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    }

    QTextBrowser* Browser() const { return browser_; }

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
        file_ = name;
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
        if (browser_->source().adjusted(QUrl::RemoveFragment) == url) browser_->reload();
        browser_->setSource(url, QTextDocument::HtmlResource);
        browser_->horizontalScrollBar()->setValue(0);
        browser_->verticalScrollBar()->setValue(0);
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
        browser_->clearHistory();
        browser_->setHtml(QStringLiteral("<p style=\"color:#a00000; font-weight:bold\">%1</p>")
                              .arg(text.toHtmlEscaped()));
    }

    QTextBrowser* browser_;
    QPushButton* contents_;
    QPushButton* back_;
    QPushButton* forward_;
    QString file_;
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
    const QString here = QDir::current().absoluteFilePath(helpFile);
    if (QFileInfo::exists(here)) return here;
    const QString own = ProgramFileIn(ProgramDir(), helpFile);
    return QFileInfo::exists(own) ? own : here;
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
