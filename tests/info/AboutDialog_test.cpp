// The About dialog against its design: pixel probes for the panels and their
// bevels, the two faces (one stretched), the title, the banner inside the
// lilac panel, the link and OK; OK, Enter and the close box end it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "info/AboutDialog.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

// True when the component is one of that kind.
template <typename T> bool Is(TComponent* c) {
    return dynamic_cast<T*>(c) != nullptr;
}

constexpr TColor kCream = 13827580, kLilac = 15718638, kShadow = 0x808080, kLight = 0xFFFFFF;

class AboutBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        box = new TAboutBox(nullptr);
        Designed<TDefileLabel>(box, "DefileLabel1")->SetPause(true);
        box->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    }
    void TearDown() override { delete box; }

    QImage Look() {
        Pump();
        return box->grab().toImage();
    }
    static TColor At(const QImage& img, int x, int y) { return FromQColor(img.pixelColor(x, y)); }
    // The rectangle holding every pixel within r that passes the test (empty when none).
    static QRect Extent(const QImage& img, const QRect& r, const std::function<bool(QColor)>& is) {
        QRect found;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (is(img.pixelColor(x, y))) found |= QRect(x, y, 1, 1);
        return found;
    }
    static QRect Extent(const QImage& img, const QRect& r, TColor colour) {
        return Extent(img, r, [colour](QColor c) { return FromQColor(c) == colour; });
    }

    TAboutBox* box = nullptr;
};

TEST_F(AboutBoxTest, LayoutFollowsTheDesignTable) {
    EXPECT_EQ(box->Caption(), "A propos");
    EXPECT_EQ(box->ClientWidth(), 305);
    EXPECT_EQ(box->ClientHeight(), 230);
    const QImage img = Look();
    const QRect whole = img.rect();

    // Form and Panel1 (12, 8, 281 x 185): lowered outer bevel, raised inner one.
    struct Probe {
        int x, y;
        TColor colour;
        const char* what;
    };
    const Probe probes[] = {
        {4, 4, kCream, "form"},
        {12, 8, kShadow, "Panel1 outer, top-left"},
        {292, 192, kLight, "Panel1 outer, bottom-right"},
        {13, 9, kLight, "Panel1 inner, top-left"},
        {291, 191, kShadow, "Panel1 inner, bottom-right"},
        {150, 110, kCream, "Panel1 inside"},
        // Panel2 (48, 32 in Panel1; 185 x 33): raised outer and lowered inner bevels, 2 wide.
        {60, 40, kLight, "Panel2 outer"},
        {61, 41, kLight, "Panel2 outer"},
        {62, 42, kShadow, "Panel2 inner"},
        {63, 43, kShadow, "Panel2 inner"},
        {244, 72, kShadow, "Panel2 outer, bottom-right"},
        {242, 70, kLight, "Panel2 inner, bottom-right"},
        {236, 50, kLilac, "Panel2 inside, right of the banner"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(At(img, p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;

    // The faces: the same 32 x 32 picture, stretched into 33 x 33 at (20, 16) and
    // drawn as it is at (252, 16); on the middle row the outline's right edge lies
    // one pixel further out in the stretched one.
    const QRect stretched = Extent(img, QRect(20, 16 + 15, 33, 1), clBlack);
    const QRect plain = Extent(img, QRect(252, 16 + 15, 33, 1), clBlack);
    EXPECT_EQ(stretched.right() - 20, 31);
    EXPECT_EQ(plain.right() - 252, 30);
    EXPECT_EQ(At(img, 20 + 16, 16 + 16), clYellow);
    EXPECT_EQ(At(img, 252 + 16, 16 + 16), clYellow);
    EXPECT_EQ(Extent(img, QRect(252 + 32, 16, 1, 33), clBlack), QRect()) << "33rd column empty";
    EXPECT_EQ(Extent(img, QRect(252, 16 + 32, 33, 1), clBlack), QRect()) << "33rd row empty";

    // The title in red, within ProductName's box (80, 8, 121 x 27 in Panel1).
    const QRect red = Extent(img, whole, clRed);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_TRUE(QRect(92, 16, 121, 27).contains(red)) << red.x() << "," << red.y();

    // The banner in fuchsia within DefileLabel1 (8, 7, 169 x 18 in Panel2), the lilac
    // panel around its letters: transparent, its cyan colour never painted.
    const QRect banner(68, 47, 169, 18);
    const QRect fuchsia = Extent(
        img, whole, [](QColor c) { return c.red() > 160 && c.blue() > 160 && c.green() < 120; });
    ASSERT_FALSE(fuchsia.isEmpty());
    EXPECT_TRUE(banner.contains(fuchsia));
    EXPECT_LE(fuchsia.left(), banner.left() + 4) << "the caption starts at x = 0, not centred";
    EXPECT_EQ(Extent(img, whole, 16777088), QRect());
    EXPECT_EQ(At(img, banner.left(), banner.top()), kLilac);

    // The link in green, bold and underlined, from (45, 140).
    const QRect green = Extent(img, whole, clGreen);
    ASSERT_FALSE(green.isEmpty());
    EXPECT_EQ(green.left(), 45);
    EXPECT_GE(green.top(), 140);
    EXPECT_LE(green.bottom(), 140 + 13);
    int longest = 0;
    for (int y = green.top(); y <= green.bottom(); ++y) {
        int run = 0;
        for (int x = green.left(); x <= green.right(); ++x)
            run += At(img, x, y) == clGreen;
        longest = qMax(longest, run);
    }
    EXPECT_GT(longest, green.width() * 9 / 10) << "an underline under the whole text";

    // OK at (115, 200), 75 x 25, the default button.
    const TBitBtn* ok = Designed<TBitBtn>(box, "BitBtn1");
    EXPECT_EQ(ok->geometry(), QRect(115, 200, 75, 25));
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_TRUE(ok->Default());
}

TEST_F(AboutBoxTest, EveryControlIsFoundByItsDesignNameAndKind) {
    const struct {
        const char* name;
        bool (*is)(TComponent*);
    } controls[] = {
        {"Panel1", Is<TPanel>},       {"ProgramIcon", Is<TImage>},
        {"ProductName", Is<TLabel>},  {"Image1", Is<TImage>},
        {"Panel2", Is<TPanel>},       {"DefileLabel1", Is<TDefileLabel>},
        {"UrlLabel1", Is<TUrlLabel>}, {"BitBtn1", Is<TBitBtn>},
    };
    for (const auto& c : controls)
        EXPECT_TRUE(c.is(box->FindComponent(c.name))) << c.name;
}

TEST_F(AboutBoxTest, TheLinkAndTheBannerAreSetAsDesigned) {
    const TUrlLabel* link = Designed<TUrlLabel>(box, "UrlLabel1");
    EXPECT_EQ(link->Caption(), kAboutLinkCaption);
    EXPECT_EQ(link->URL(), kAboutLinkURL);
    EXPECT_EQ(link->ActiveColor(), 8388863);
    EXPECT_EQ(link->Cursor(), 5);
    EXPECT_EQ(link->cursor().hotSpot(), QPoint(5, 0));
    EXPECT_EQ(link->Hint(), "Visitez mon site  web");
    EXPECT_TRUE(link->ShowHint());
    EXPECT_EQ(link->accessibleName(), kAboutLinkCaption);

    const TDefileLabel* banner = Designed<TDefileLabel>(box, "DefileLabel1");
    EXPECT_EQ(banner->Vitesse(), 5);
    EXPECT_EQ(banner->Timer->Interval(), 20);
    EXPECT_TRUE(banner->Transparent());
    EXPECT_EQ(banner->Color(), 16777088);
    EXPECT_FALSE(banner->ParentColor());
    EXPECT_EQ(banner->accessibleName(), "LEXIDOR 2.5");
    EXPECT_EQ(Designed<TLabel>(box, "ProductName")->accessibleName(), "LEXIDOR");
}

TEST_F(AboutBoxTest, OkEnterAndTheCloseBoxEndTheModalLoop) {
    box->Hide();
    TForm other(nullptr);
    other.SetClientSize(100, 100);
    other.Show();
    struct Case {
        const char* how;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"OK",
         [this] {
             QTest::mouseClick(Designed<TBitBtn>(box, "BitBtn1")->Button(), Qt::LeftButton);
         }},
        {"Enter", [this] { QTest::keyClick(box->windowHandle(), Qt::Key_Return); }},
        {"close box", [this] { box->close(); }},
    };
    for (const Case& c : cases) {
        bool otherDisabled = false;
        QTimer::singleShot(100, [&] {
            otherDisabled = !other.isEnabled() || QApplication::activeModalWidget() == box;
            c.end();
        });
        bool timedOut = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            timedOut = true;
            box->SetModalResult(mrCancel);
        });
        guard.start(5000);
        box->ShowModal();
        EXPECT_FALSE(timedOut) << c.how << " did not end the dialog";
        EXPECT_TRUE(otherDisabled) << c.how;
        EXPECT_FALSE(box->isVisible()) << c.how;
    }
}

} // namespace
