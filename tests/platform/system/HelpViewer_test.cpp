#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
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

// WCAG's relative luminance and contrast ratio.
double Luminance(QColor c) {
    auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A desktop's dark theme, as a platform theme hands it to Qt.
QPalette DarkPalette() {
    QPalette p;
    for (auto [role, colour] : {std::pair{QPalette::Window, QColor(0x35, 0x35, 0x35)},
                                {QPalette::Base, QColor(0x24, 0x24, 0x24)},
                                {QPalette::AlternateBase, QColor(0x2d, 0x2d, 0x2d)},
                                {QPalette::Text, QColor(0xee, 0xee, 0xee)},
                                {QPalette::WindowText, QColor(0xee, 0xee, 0xee)},
                                {QPalette::Button, QColor(0x35, 0x35, 0x35)},
                                {QPalette::ButtonText, QColor(0xee, 0xee, 0xee)},
                                {QPalette::Link, QColor(0x8a, 0xb4, 0xf8)}})
        p.setColor(role, colour);
    return p;
}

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

TEST(HelpViewer, BareNameIsTheProgramsOwnFileNeverOnePlantedInTheCurrentDirectory) {
    CurrentDir restore;
    QTemporaryDir cwd;
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    const QString name = "HelpViewerTest.HLP";
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    QFile::remove(beside);
    QFile here(cwd.filePath(name));
    ASSERT_TRUE(here.open(QIODevice::WriteOnly));
    here.write("<p>Aide locale</p>");
    here.close();

    // Nothing beside the program: the planted file is not read either.
    EXPECT_EQ(ResolveHelpFile(name), beside);
    EXPECT_FALSE(ShowHelpContents(name));
    EXPECT_EQ(HelpBrowser()->toPlainText(),
              "Impossible d'ouvrir le fichier d'aide « HelpViewerTest.HLP ».");

    ASSERT_TRUE(QFile::copy(kBuiltHelp, beside));
    EXPECT_EQ(ResolveHelpFile(name), beside);
    EXPECT_TRUE(ShowHelpContents(name));
    EXPECT_TRUE(HelpBrowser()->toPlainText().contains("Choisissez un sujet"));
    // A name with a folder is the player's own choice, taken as given.
    EXPECT_EQ(ResolveHelpFile("./" + name), here.fileName());
    QFile::remove(beside);
}

// The page and the viewer's messages set their own ground and inks: under a
// dark theme (light text meant for a dark ground) they read as under a light one.
TEST(HelpViewer, PageAndMessagesAreReadableUnderADarkAndALightTheme) {
    const QPalette light = QApplication::palette();
    for (const auto& [theme, palette] : {std::pair{"dark", DarkPalette()}, {"light", light}}) {
        QApplication::setPalette(palette);
        for (const QString& file : {kBuiltHelp, QStringLiteral("Absent.HLP")}) {
            SCOPED_TRACE(std::string(theme) + " " + file.toStdString());
            ShowHelpContents(file);
            testsupport::Pump();
            const QImage shot = HelpBrowser()->viewport()->grab().toImage();
            // The ground: the viewport's corners, above and below the text.
            const QColor ground = shot.pixelColor(2, 2);
            EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() - 3), ground);
            EXPECT_GT(Luminance(ground), 0.9);
            // The strongest ink on it: the body text, or the message.
            double best = 1;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    best = std::max(best, Contrast(shot.pixelColor(x, y), ground));
            EXPECT_GT(best, 7.0);
        }
    }
    QApplication::setPalette(light);
}

TEST(HelpViewer, TheTextIsADocumentReadByLineWithACaretHeadingsAndLinks) {
    ASSERT_TRUE(ShowHelpContents(kBuiltHelp));
    QTextBrowser* browser = HelpBrowser();
    std::vector<QString> told;
    SetHelpAnnouncer([&](QWidget*, const QString& text) { told.push_back(text); });
    QAccessibleInterface* doc = QAccessible::queryAccessibleInterface(browser);
    EXPECT_EQ(doc->role(), QAccessible::Document);
    EXPECT_TRUE(doc->state().readOnly);
    QAccessibleTextInterface* text = doc->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), browser->toPlainText().size());
    EXPECT_TRUE(browser->textInteractionFlags() & Qt::TextSelectableByKeyboard);

    // A line is a line on the screen: a long paragraph gives several.
    int start = 0, end = 0;
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end).trimmed(),
              "LEXIDOR 2.5 — Aide");
    const int para = browser->toPlainText().indexOf("Bienvenue");
    const QString first = text->textAtOffset(para, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, para);
    EXPECT_TRUE(browser->document()->toRawText().mid(para).startsWith(first));
    const QString next = text->textAtOffset(end, QAccessible::LineBoundary, &start, &end);
    EXPECT_FALSE(next.isEmpty());
    EXPECT_FALSE(first.contains(next));

    // H to the next heading, Shift+H back, each told; Tab selects a link, told too.
    browser->setFocus();
    browser->moveCursor(QTextCursor::Start);
    QTest::keyClick(browser, Qt::Key_H);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(QRegularExpression(", titre de niveau [1-6]$").match(told.back()).hasMatch())
        << told.back().toStdString();
    const int heading = text->cursorPosition();
    EXPECT_GT(heading, 0);
    QTest::keyClick(browser, Qt::Key_H);
    QTest::keyClick(browser, Qt::Key_H, Qt::ShiftModifier);
    EXPECT_EQ(text->cursorPosition(), heading);
    QTest::keyClick(browser, Qt::Key_H, Qt::ShiftModifier);
    QTest::keyClick(browser, Qt::Key_H, Qt::ShiftModifier);
    EXPECT_EQ(told.back(), "Plus de titre avant");
    told.clear();
    QTest::keyClick(browser, Qt::Key_Tab);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told.back().endsWith(", lien")) << told.back().toStdString();
    const QString firstLink = told.back();
    // K and Shift+K go from link to link as Tab does, told the same way.
    QTest::keyClick(browser, Qt::Key_K);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told.back().endsWith(", lien"));
    EXPECT_NE(told.back(), firstLink);
    QTest::keyClick(browser, Qt::Key_K, Qt::ShiftModifier);
    EXPECT_EQ(told.back(), firstLink);
    QTest::keyClick(browser, Qt::Key_K, Qt::ShiftModifier);
    EXPECT_EQ(told.back(), "Plus de lien avant");
    SetHelpAnnouncer(nullptr);
}
