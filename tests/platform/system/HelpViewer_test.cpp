#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "platform/system/HelpViewer.h"
#include "tests/support/TestSupport.h"

namespace {

const QString kBuiltHelp = QStringLiteral(LEXIDOR_PROGRAM_DIR "/Lexidor.HLP");

QPushButton* Button(const QString& text) {
    for (auto* b : HelpWindow()->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Clicks the first link to href where the browser shows it.
void ClickLink(QTextBrowser* browser, const QString& href) {
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().anchorHref() != href) continue;
            QTextCursor c(browser->document());
            c.setPosition(f.position() + 1);
            const QRect r = browser->cursorRect(c);
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, r.center());
            testsupport::Pump();
            return;
        }
    }
    FAIL() << "no link to " << href.toStdString();
}

// Restores the working directory when a test leaves.
struct CurrentDir {
    QString saved = QDir::currentPath();
    ~CurrentDir() { QDir::setCurrent(saved); }
};

} // namespace

TEST(HelpViewer, BuiltHelpOpensAtContentsAndLinksMoveBetweenTopics) {
    ASSERT_TRUE(ShowHelpContents(kBuiltHelp));
    QWidget* w = HelpWindow();
    QTextBrowser* browser = HelpBrowser();
    ASSERT_TRUE(w && browser);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Aide de LEXIDOR");
    EXPECT_TRUE(browser->toPlainText().contains("Choisissez un sujet"));
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    for (const char* text : {"Sommaire", "Précédent", "Suivant"}) {
        ASSERT_NE(Button(text), nullptr) << text;
        EXPECT_EQ(Button(text)->accessibleName(), text);
    }
    EXPECT_FALSE(Button("Précédent")->isEnabled());

    // The pictures come from the program, not from files beside the help.
    EXPECT_FALSE(
        browser->document()->resource(QTextDocument::ImageResource, QUrl("help.xpm")).isNull());

    ClickLink(browser, "#verifications");
    EXPECT_EQ(browser->source().fragment(), "verifications");
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    ASSERT_TRUE(Button("Précédent")->isEnabled());

    Button("Précédent")->click();
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    Button("Suivant")->click();
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    Button("Sommaire")->click();
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);

    // Asked again while it is open and scrolled: back to the contents, one window.
    ClickLink(browser, "#scores");
    ASSERT_GT(browser->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(ShowHelpContents(kBuiltHelp));
    EXPECT_EQ(HelpWindow(), w);
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
}

TEST(HelpViewer, UnreadableFileShowsAFrenchMessageThenTheHelpComesBack) {
    QTemporaryDir dir;
    QFile binary(dir.filePath("Ancien.HLP"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    binary.write(QByteArray("?_\3\0\0\0\xff\xff", 8));
    binary.close();
    const struct {
        QString name;
        QString message;
    } cases[] = {
        {"Absent.HLP", "Impossible d'ouvrir le fichier d'aide « Absent.HLP »."},
        {dir.path(), QString("Impossible d'ouvrir le fichier d'aide « %1 ».").arg(dir.path())},
        {binary.fileName(),
         QString("Le fichier d'aide « %1 » n'est pas lisible.").arg(binary.fileName())},
        {"", "Aucun fichier d'aide n'est indiqué."},
    };
    ASSERT_TRUE(ShowHelpContents(kBuiltHelp));
    for (const auto& c : cases) {
        ClickLink(HelpBrowser(), "#scores"); // the message replaces a topic, not the top
        EXPECT_FALSE(ShowHelpContents(c.name)) << c.name.toStdString();
        EXPECT_TRUE(HelpWindow()->isVisible());
        EXPECT_EQ(HelpBrowser()->toPlainText(), c.message);
        EXPECT_FALSE(Button("Précédent")->isEnabled());
        // The real file shows again in place of the message.
        EXPECT_TRUE(ShowHelpContents(kBuiltHelp));
        EXPECT_TRUE(HelpBrowser()->toPlainText().contains("Choisissez un sujet"));
        EXPECT_EQ(HelpBrowser()->verticalScrollBar()->value(), 0);
    }
}

TEST(HelpViewer, BareNameIsLookedForInTheCurrentDirectoryThenBesideTheProgram) {
    CurrentDir restore;
    QTemporaryDir cwd;
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    const QString name = "HelpViewerTest.HLP";
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    QFile::remove(beside);
    ASSERT_TRUE(QFile::copy(kBuiltHelp, beside));

    EXPECT_EQ(ResolveHelpFile(name), beside);
    EXPECT_TRUE(ShowHelpContents(name));
    EXPECT_TRUE(HelpBrowser()->toPlainText().contains("Choisissez un sujet"));

    QFile here(cwd.filePath(name));
    ASSERT_TRUE(here.open(QIODevice::WriteOnly));
    here.write("<p>Aide locale</p>");
    here.close();
    EXPECT_EQ(ResolveHelpFile(name), here.fileName());
    EXPECT_TRUE(ShowHelpContents(name));
    EXPECT_EQ(HelpBrowser()->toPlainText(), "Aide locale");
    QFile::remove(beside);
}
