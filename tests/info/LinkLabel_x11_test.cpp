// The link label with real mouse events on a shown form: the colour while the
// left button is held, the click that opens the address through a recording
// xdg-open placed first on PATH, the "Copier" menu and the hand pointer.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QBitmap>
#include <QFile>
#include <QMenu>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "info/LinkLabel.h"
#include "platform/components/Forms.h"
#include "platform/system/Clipbrd.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

constexpr TColor kActive = 8388863;

// An xdg-open that writes each argument it gets between brackets, one a line.
class RecordingOpener {
  public:
    RecordingOpener() {
        const QString script = dir.filePath("xdg-open");
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"$0.log\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", dir.path().toLocal8Bit() + ":" + qgetenv("PATH"));
    }
    // Everything received so far, once the opener has had time to run.
    QString Received(int waitMs = 3000) {
        WaitFor([this] { return QFile::exists(Log()); }, waitMs);
        Pump(100);
        QFile f(Log());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }
    void Forget() { QFile::remove(Log()); }

  private:
    QString Log() const { return dir.filePath("xdg-open.log"); }
    QTemporaryDir dir;
};

RecordingOpener& Opener() {
    static RecordingOpener opener;
    return opener;
}

class UrlLabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Opener().Forget();
        form = new TForm(nullptr);
        form->SetClientSize(300, 80);
        form->SetColor(clWhite);
        label = new TUrlLabel(form);
        label->SetParent(form);
        label->SetBounds(20, 20, 200, 13);
        label->SetCaption("fr.wiktionary.org");
        label->Font().Assign(MakeFont({.Name = QStringLiteral("MS Sans Serif"),
                                       .Height = -11,
                                       .Style = fsBold | fsUnderline,
                                       .Color = clGreen}));
        label->SetActiveColor(kActive);
        label->OnClick = [this](TObject*) { events << "click"; };
        label->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int, int) {
            events << (b == mbLeft ? "up-left" : "up-right");
        };
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    void TearDown() override { delete form; }

    QPoint InWindow(QPoint local) const { return label->mapTo(form, local); }
    QPoint Middle() const { return label->rect().center(); }
    // Each press comes after the double-click time: every one is a single press.
    void Press(QPoint local, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(form->windowHandle(), b, {}, InWindow(local),
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1);
    }
    void Release(QPoint local, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(form->windowHandle(), b, {}, InWindow(local));
    }
    void Move(QPoint local) { QTest::mouseMove(form->windowHandle(), InWindow(local)); }
    // How many pixels of the label show the colour.
    int PixelsOf(TColor colour) {
        Pump();
        const QImage img = label->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += FromQColor(img.pixelColor(x, y)) == colour;
        return n;
    }

    TForm* form = nullptr;
    TUrlLabel* label = nullptr;
    QStringList events;
};

TEST(UrlLabel, CreatedInCodeIsABlueUnderlinedLinkWithTheHandAndCopier) {
    TForm parent(nullptr);
    auto* l = new TUrlLabel(&parent);
    EXPECT_EQ(l->Font().Color(), clBlue);
    EXPECT_EQ(l->Font().Style(), TFontStyles(fsUnderline));
    EXPECT_EQ(l->ActiveColor(), clPurple);
    EXPECT_TRUE(l->URL().isEmpty());
    ASSERT_NE(l->PopupMenu(), nullptr);
    ASSERT_EQ(l->PopupMenu()->Count(), 1);
    EXPECT_EQ(l->PopupMenu()->Items(0)->Caption(), "Copier");
    EXPECT_EQ(l->PopupMenu()->Owner(), l);

    // The 32 x 32 hand, hot spot on the index finger's tip, as cursor number
    // 5: a colour picture (a cursor from bitmaps comes out empty on Wayland),
    // black outline, white inside, clear around.
    EXPECT_EQ(l->Cursor(), 5);
    const QCursor shown = l->cursor();
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown.hotSpot(), QPoint(5, 0));
    const QPixmap hand = shown.pixmap();
    EXPECT_EQ(hand.deviceIndependentSize().toSize(), QSize(32, 32));
    const QImage image = hand.toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal r = hand.devicePixelRatio();
    EXPECT_EQ(image.pixel(5 * r, 0), 0xff000000u) << "the tip is drawn in black";
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "clear around the hand";
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            white += image.pixel(x, y) == 0xffffffffu;
    EXPECT_GT(white, 50) << "the inside is white";

    // A second label enters the hand again over whatever number 5 held.
    Screen->SetCursorShape(5, QCursor(Qt::CrossCursor));
    auto* second = new TUrlLabel(&parent);
    QCursor five;
    ASSERT_TRUE(Screen->CursorShape(5, five));
    EXPECT_EQ(five.shape(), Qt::BitmapCursor);
    EXPECT_EQ(five.hotSpot(), QPoint(5, 0));
    EXPECT_EQ(second->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(UrlLabelTest, HeldLeftButtonShowsActiveColourAndTheClickOpensAfterOnClick) {
    label->SetURL("https://fr.wiktionary.org/wiki/lexique");
    Press(Middle());
    EXPECT_EQ(label->Font().Color(), kActive);
    EXPECT_GT(PixelsOf(kActive), 0);
    EXPECT_EQ(PixelsOf(clGreen), 0);

    // OnClick comes first, while the text is still active: what it sets is what opens.
    label->OnClick = [this](TObject*) {
        events << "click";
        EXPECT_EQ(label->Font().Color(), kActive);
        label->SetURL("https://fr.wiktionary.org/wiki/mot");
    };
    Release(Middle());
    EXPECT_EQ(events, QStringList({"click", "up-left"}));
    EXPECT_EQ(label->Font().Color(), clGreen);
    EXPECT_GT(PixelsOf(clGreen), 0);
    EXPECT_EQ(PixelsOf(kActive), 0);
    EXPECT_EQ(Opener().Received(), "[https://fr.wiktionary.org/wiki/mot]\n");
}

TEST_F(UrlLabelTest, ReleasedOutsideRestoresTheColourAndOpensNothing) {
    label->SetURL("https://fr.wiktionary.org/");
    Press(Middle());
    Move(QPoint(Middle().x(), 40));
    Release(QPoint(Middle().x(), 40));
    EXPECT_EQ(events, QStringList({"up-left"}));
    EXPECT_EQ(label->Font().Color(), clGreen);
    EXPECT_EQ(PixelsOf(kActive), 0);
    EXPECT_EQ(Opener().Received(500), "");
}

TEST_F(UrlLabelTest, TheTargetIsTheURLOrElseTheCaptionUntrimmed) {
    struct Case {
        QString caption, url, received;
    };
    const Case cases[] = {
        // The address, not the text shown.
        {"Mon site", "https://fr.wiktionary.org/", "[https://fr.wiktionary.org/]\n"},
        // A blank address: the caption is opened.
        {"https://fr.wiktionary.org/", " \t ", "[https://fr.wiktionary.org/]\n"},
        // Trailing spaces reach the handler as they are (encoded in the address).
        {"x", "https://fr.wiktionary.org/  ", "[https://fr.wiktionary.org/%20%20]\n"},
        {"https://fr.wiktionary.org/wiki/été ", "",
         "[https://fr.wiktionary.org/wiki/%C3%A9t%C3%A9%20]\n"},
        // No address at all: OnClick only.
        {" ", "", ""},
        // A leading space is no address the desktop takes: nothing opens, nothing is said.
        {"x", " https://fr.wiktionary.org/", ""},
    };
    for (const Case& c : cases) {
        Opener().Forget();
        events.clear();
        label->SetCaption(c.caption);
        label->SetURL(c.url);
        Press(QPoint(1, 5));
        Release(QPoint(1, 5));
        EXPECT_EQ(events, QStringList({"click", "up-left"})) << c.url.toStdString();
        EXPECT_EQ(Opener().Received(c.received.isEmpty() ? 500 : 3000), c.received)
            << "caption [" << c.caption.toStdString() << "] URL [" << c.url.toStdString() << "]";
    }
    EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST_F(UrlLabelTest, RightButtonLeavesTheColourAndItsReleaseOffersCopierForTheCaption) {
    label->SetURL("https://fr.wiktionary.org/");
    Clipboard()->SetAsText("avant");
    Press(Middle(), Qt::RightButton);
    EXPECT_EQ(label->Font().Color(), clGreen);
    EXPECT_FALSE(QApplication::activePopupWidget()) << "the menu waits for the release";

    QStringList items;
    QPoint menuAt;
    QTimer::singleShot(100, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        menuAt = menu->pos();
        for (QAction* a : menu->actions())
            items << a->text();
        QAction* copy = menu->actions().value(0);
        if (copy) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    });
    Release(Middle(), Qt::RightButton);
    EXPECT_EQ(items, QStringList({"Copier"}));
    EXPECT_EQ(menuAt, label->mapToGlobal(Middle()));
    EXPECT_EQ(Clipboard()->AsText(), "fr.wiktionary.org");
    EXPECT_EQ(events, QStringList({"up-right"}));
    EXPECT_EQ(Opener().Received(300), "");
}

TEST_F(UrlLabelTest, FromTheKeyboardALinkThatEnterOpensAndShiftF10OffersCopier) {
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(label);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), "fr.wiktionary.org");
    const QString press = QAccessibleActionInterface::pressAction();
    EXPECT_EQ(link->actionInterface()->keyBindingsForAction(press), QStringList({"Return"}));
    // Tab reaches it; a click does not move the keyboard.
    EXPECT_EQ(label->focusPolicy(), Qt::TabFocus);

    label->SetURL("https://fr.wiktionary.org/");
    label->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        Opener().Forget();
        events.clear();
        QTest::keyClick(label, key);
        EXPECT_EQ(events, QStringList({"click"})) << key;
        EXPECT_EQ(Opener().Received(3000), "[https://fr.wiktionary.org/]\n") << key;
    }

    // Shift+F10 and the menu key open the menu with "Copier" chosen, so that Enter copies.
    for (auto [key, mods] :
         {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
        QString chosen;
        QTimer::singleShot(200, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                if (menu->activeAction()) chosen = menu->activeAction()->text();
                menu->close();
            }
        });
        QTest::keyClick(label, key, mods);
        EXPECT_EQ(chosen, "Copier") << key;
    }
}

} // namespace
