// The gauge: truncated percentage, clamping, the bar inside its border, the
// text that inverts what lies under it, and repaints only on visible change.
#include <gtest/gtest.h>

#include <QTest>
#include <set>

#include "platform/components/Forms.h"
#include "platform/components/Gauges.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

constexpr TColor kFore = 65408; // yellow-green
// A TColor keeps red in its lowest byte and a QRgb keeps it in the highest of the three: 65408 is
// 0x00FF80, that is red 0x80, green 0xFF, blue 0, hence 0x80FF00. The inverse takes each channel
// from 0xFF: 0x7F, 0x00, 0xFF.
constexpr QRgb kForeRgb = 0x80FF00, kForeInverted = 0x7F00FF;
constexpr QRgb kBlack = 0x000000, kWhite = 0xFFFFFF;

// A shown window holding one 169 x 17 gauge, yellow-green on black.
class GaugeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetClientSize(200, 40);
        // Silver is none of the colours the gauge draws with, so any spot the gauge failed to
        // paint would stand out.
        form->SetColor(clSilver);
        gauge = new TGauge(form);
        gauge->SetParent(form);
        // With a border of one pixel, 169 x 17 leaves an inside of 167 x 15: columns 1 to 167 and
        // rows 1 to 15, the ranges the tests scan.
        gauge->SetBounds(10, 10, 169, 17);
        gauge->SetForeColor(kFore);
        gauge->SetBackColor(clBlack);
        gauge->Font().Assign(MakeFont({.Name = QStringLiteral("MS Sans Serif"),
                                       .Height = -13,
                                       .Style = 0,
                                       .Color = clWhite}));
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // The form takes its gauge with it, so a test must not delete the gauge itself.
    void TearDown() override { delete form; }

    // Pending events are handled first, then the form is grabbed and cut to the gauge's rectangle,
    // so the coordinates in the image are the gauge's own.
    QImage Look() {
        Pump();
        return form->grab(gauge->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The mask drops the alpha byte, which is 0xFF in this format and would make every comparison
    // with the constants fail.
    static QRgb At(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
    // The colours of a column of the bar's inside.
    static std::set<QRgb> Column(const QImage& img, int x) {
        std::set<QRgb> colours;
        for (int y = 1; y < img.height() - 1; ++y)
            colours.insert(At(img, x, y));
        return colours;
    }

    TForm* form = nullptr;
    TGauge* gauge = nullptr;
};

} // namespace

TEST(Gauge, PercentIsTruncatedAndProgressClamped) {
    struct Case {
        // The values need 64 bits: 16 GB is beyond 32 bits, and even 67108864 times 100 is.
        int64_t min, max, progress;
        int64_t expectProgress;
        int percent;
    } cases[] = {
        {0, 100, 37, 37, 37},
        {0, 10000, 4999, 4999, 49},                   // 49.99 %
        {0, 67108864, 67108864, 67108864, 100},       // all free
        {0, 100, 150, 100, 100},                      // clamped to the maximum
        {0, 100, -5, 0, 0},                           // clamped to the minimum
        {50, 50, 50, 50, 0},                          // empty range
        {0, 17179869184, 8589934591, 8589934591, 49}, // 16 GB, one byte short of half
        {0, 17179869184, 8589934592, 8589934592, 50},
    };
    TForm parent(nullptr);
    for (const Case& c : cases) {
        // A fresh gauge for each case, so that the defaults, 0 out of 100, are checked and no
        // limit is left over from the case before.
        auto* g = new TGauge(&parent);
        g->SetParent(&parent);
        EXPECT_EQ(g->MaxValue(), 100);
        EXPECT_EQ(g->Progress(), 0);
        // The limits go first because progress is clamped when it is set: against the default
        // maximum of 100, a progress of 4999 would be cut to 100.
        g->SetMaxValue(c.max);
        g->SetMinValue(c.min);
        g->SetProgress(c.progress);
        EXPECT_EQ(g->Progress(), c.expectProgress) << c.max << " " << c.progress;
        // An empty range, 50 to 50, must give 0 rather than divide by zero.
        EXPECT_EQ(g->PercentDone(), c.percent) << c.max << " " << c.progress;
        EXPECT_EQ(g->PercentText(), QString::number(c.percent) + "%");
        EXPECT_EQ(g->accessibleName(), g->PercentText());
    }
}

TEST(Gauge, LoweringTheMaximumPullsTheProgressDown) {
    TForm parent(nullptr);
    TGauge g(&parent);
    g.SetMaxValue(1000);
    g.SetProgress(800);
    // Nobody sets the progress again: lowering the maximum alone must bring 800 down to 500, which
    // makes 100 %.
    g.SetMaxValue(500);
    EXPECT_EQ(g.Progress(), 500);
    EXPECT_EQ(g.PercentDone(), 100);
}

TEST_F(GaugeTest, BarFillsTheInnerWidthTimesThePercentInsideABlackBorder) {
    // Without the text each inner column has one colour, which the column check below relies on.
    gauge->SetShowText(false);
    struct Case {
        int percent;
        int filled; // 167 * percent / 100, truncated
    } cases[] = {{0, 0}, {1, 1}, {37, 61}, {99, 165}, {100, 167}};
    for (const Case& c : cases) {
        gauge->SetProgress(c.percent);
        const QImage img = Look();
        for (int x = 0; x < 169; ++x) {
            EXPECT_EQ(At(img, x, 0), kBlack) << "top border at " << x;
            EXPECT_EQ(At(img, x, 16), kBlack) << "bottom border at " << x;
        }
        EXPECT_EQ(At(img, 0, 8), kBlack);
        EXPECT_EQ(At(img, 168, 8), kBlack);
        for (int x = 1; x <= 167; ++x) {
            // Column 0 is border, so the bar covers columns 1 to filled. At 37 % that is 167 * 37
            // / 100 = 61.79, cut to 61: column 61 is bar and column 62 background.
            const QRgb expected = x <= c.filled ? kForeRgb : kBlack;
            // ASSERT stops at the first wrong column, where EXPECT could report the same fault up
            // to 167 times.
            ASSERT_EQ(Column(img, x), std::set<QRgb>{expected}) << c.percent << "% at column " << x;
        }
    }
}

TEST_F(GaugeTest, TextIsCentredAndInvertsTheBarAndTheBackground) {
    // At 50 % the bar ends under the middle of the text: its left half is
    // written over the bar, its right half over the background.
    gauge->SetProgress(50);
    const QImage img = Look();
    // The bounds start crossed, so if no text pixel is found left stays greater than right and the
    // ASSERT after the loops catches it.
    int left = 169, right = -1;
    std::set<QRgb> all;
    for (int y = 1; y <= 15; ++y) {
        for (int x = 1; x <= 167; ++x) {
            const QRgb c = At(img, x, y);
            all.insert(c);
            // 167 * 50 / 100 is 83.5, cut to 83: the bar's last column.
            const bool onBar = x <= 83;
            if (c == (onBar ? kForeInverted : kWhite)) {
                left = std::min(left, x);
                right = std::max(right, x);
            } else {
                // Each side may hold two colours only, its ground and the inverse of it, so a
                // smoothed edge on a letter would fail here.
                ASSERT_EQ(c, onBar ? kForeRgb : kBlack) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(all, (std::set<QRgb>{kForeRgb, kBlack, kForeInverted, kWhite}));
    // "50%" about the middle of the inside (1 to 167, centre 84).
    ASSERT_LE(left, right);
    // The glyphs need not fill their cells evenly on both sides, so the middle of the inked part
    // may be up to 3 pixels off.
    EXPECT_NEAR((left + right) / 2.0, 84, 3);
    EXPECT_LT(left, 83);
    EXPECT_GT(right, 84);
}

TEST_F(GaugeTest, FullBarWithTextKeepsNoBackgroundShowing) {
    gauge->SetProgress(100);
    const QImage img = Look();
    std::set<QRgb> all;
    for (int y = 1; y <= 15; ++y)
        for (int x = 1; x <= 167; ++x)
            all.insert(At(img, x, y));
    // Black would be background left uncovered, and white would be text written over background; a
    // full bar leaves neither.
    EXPECT_EQ(all, (std::set<QRgb>{kForeRgb, kForeInverted}));
    EXPECT_EQ(gauge->accessibleName(), "100%");
}

TEST_F(GaugeTest, RepaintsOnlyWhenThePercentOrTheMaximumChanges) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            // Returning false lets the event through, so the gauge still paints while it is being
            // counted.
            return false;
        }
    } counter;
    gauge->SetMaxValue(1000);
    gauge->SetProgress(370);
    // Paints caused by the set-up are worked off before the counter is attached.
    Pump(50);
    gauge->installEventFilter(&counter);
    // The steps build on one another and their order matters. They start from 370 out of 1000,
    // which is 37 %; 379 is 37.9 and still shows 37, while 380 reaches 38.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool repaints;
    } steps[] = {
        {"progress within the same percent", [&] { gauge->SetProgress(379); }, false},
        {"the same progress again", [&] { gauge->SetProgress(379); }, false},
        {"the same maximum again", [&] { gauge->SetMaxValue(1000); }, false},
        {"progress to the next percent", [&] { gauge->SetProgress(380); }, true},
        {"a new maximum, the same percent", [&] { gauge->SetMaxValue(1001); }, true},
        {"beyond the maximum twice",
         [&] {
             gauge->SetProgress(5000);
             Pump(30);
             // The first overshoot moves the progress to the maximum and may repaint. Its paints
             // are handled and forgotten here, so that only the second one, clamped to the same
             // value, is counted.
             counter.paints = 0;
             gauge->SetProgress(6000);
         },
         false},
    };
    for (const Step& s : steps) {
        counter.paints = 0;
        s.act();
        // A repaint request is carried out by the event loop, so without this the counter would
        // still be 0.
        Pump(30);
        // Only whether it painted counts, not how often, since Qt may merge several requests into
        // one paint.
        EXPECT_EQ(counter.paints > 0, s.repaints) << s.what;
    }
    // The counter ends with this test body, but the gauge lives on until TearDown.
    gauge->removeEventFilter(&counter);
}
