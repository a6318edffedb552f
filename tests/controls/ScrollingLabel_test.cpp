// The scrolling label on a real panel: speeds, ticks, the wrap, pause and
// resume, refused speeds, transparent and opaque pixels, and what a tick repaints.
#include <gtest/gtest.h>

#include <set>

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTest>

#include "controls/ScrollingLabel.h"
#include "platform/components/Forms.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

constexpr TColor kPanelColor = RGB(0, 128, 0);
constexpr TColor kLabelColor = RGB(0, 255, 255);
constexpr TColor kInk = RGB(255, 0, 255);

// Records the region of every paint a widget receives.
class PaintRecorder : public QObject {
  public:
    explicit PaintRecorder(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// A shown form with a flat green panel holding one label at (10, 10).
class DefileLabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetClientSize(200, 60);
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 200, 60);
        panel->SetBevelOuter(bvNone);
        panel->SetColor(kPanelColor);
        label = new TDefileLabel(form);
        label->SetParent(panel);
        label->SetBounds(10, 10, 113, 20);
        label->SetColor(kLabelColor);
        label->Font().Assign(MakeFont(
            {.Name = QStringLiteral("Arial"), .Height = -13, .Style = fsBold, .Color = kInk}));
        // The tests tick by hand; the real timer only runs where a test says so.
        label->SetPause(true);
        // The time a label sleeps is what the test says it is.
        SetMonotonicClockForTesting([this] { return FNow; });
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    void TearDown() override {
        delete form;
        SetMonotonicClockForTesting({});
    }
    // Lets ms pass on the clock the label measures its sleep by.
    void Pass(qint64 ms) {
        FNow += ms;
        Pump();
    }
    qint64 FNow = 1000000;

    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            label->Timer->OnTimer()(label->Timer);
    }
    int Width(const QString& s) {
        label->Canvas().SetFont(label->Font());
        return label->Canvas().TextWidth(s);
    }
    // A caption exactly w pixels wide in the label's font.
    QString CaptionOfWidth(int w) {
        for (int wide = 0; wide < 20; ++wide)
            for (int narrow = 0; narrow < 60; ++narrow) {
                QString s = QString(wide, 'M') + QString(narrow, 'l');
                if (Width(s) == w) return s;
            }
        ADD_FAILURE() << "no caption of width " << w;
        return {};
    }
    // The label as it is on the screen, the panel beneath included.
    QImage Look() {
        Pump();
        return form->grab(QRect(label->mapTo(form, QPoint(0, 0)), label->size())).toImage();
    }
    static TColor At(const QImage& img, int x, int y) { return FromQColor(img.pixelColor(x, y)); }
    // Hides the form with the label at speed 10 (a tick every 10 ms, 6 pixels),
    // running or paused; a running label takes the first tick in the dark,
    // which puts its timer to sleep. Returns where the caption then stands.
    int HideAtSpeedTen(int captionWidth, bool paused) {
        label->SetCaption(CaptionOfWidth(captionWidth));
        label->SetVitesse(10);
        label->SetPause(paused);
        form->Hide();
        if (!paused) {
            Tick();
            EXPECT_FALSE(label->Timer->Active()) << "asleep in the dark";
        }
        return label->ScrollPosition();
    }
    // Where ticks of step pixels, least to most of them one by one, put a
    // caption captionWidth wide that starts at from, in the label's width.
    std::set<int> PositionsAfter(int from, int step, int captionWidth, qint64 least, qint64 most) {
        std::set<int> out;
        int pos = from;
        for (qint64 t = 1; t <= most; ++t) {
            pos -= step;
            if (pos < -captionWidth) pos = label->Width();
            if (t >= least) out.insert(pos);
        }
        if (least <= 0) out.insert(from);
        return out;
    }
    // Columns holding ink of the caption (pixels far from both backgrounds).
    static std::vector<bool> InkColumns(const QImage& img) {
        std::vector<bool> cols(size_t(img.width()), false);
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y) {
                QColor c = img.pixelColor(x, y);
                if (c.red() > 128 && c.blue() > 128 && c.green() < 128) cols[size_t(x)] = true;
            }
        return cols;
    }

    TForm* form = nullptr;
    TPanel* panel = nullptr;
    TDefileLabel* label = nullptr;
};

TEST(DefileLabel, StartsAtSpeedFiveScrollingTransparent) {
    TForm parent(nullptr);
    auto* l = new TDefileLabel(&parent);
    EXPECT_EQ(l->Width(), 50);
    EXPECT_EQ(l->Height(), 10);
    EXPECT_EQ(l->Vitesse(), 5);
    EXPECT_EQ(l->Timer->Interval(), 20);
    EXPECT_TRUE(l->Timer->Enabled());
    EXPECT_TRUE(l->Timer->Active());
    EXPECT_EQ(l->Timer->Owner(), l);
    EXPECT_FALSE(l->Pause());
    EXPECT_TRUE(l->Transparent());
    EXPECT_EQ(l->ScrollPosition(), 0);
    EXPECT_TRUE(l->Caption().isEmpty());
    EXPECT_TRUE(l->ParentFont());
    EXPECT_TRUE(l->ParentColor());
}

TEST_F(DefileLabelTest, EachSpeedSetsItsIntervalAndStep) {
    struct Case {
        int vitesse, interval, step;
    };
    const Case cases[] = {{1, 100, 1}, {2, 50, 2}, {3, 33, 2}, {4, 25, 3}, {5, 20, 3},
                          {6, 17, 4},  {7, 14, 4}, {8, 12, 5}, {9, 11, 5}, {10, 10, 6}};
    label->SetCaption(QString(40, 'M'));
    for (const Case& c : cases) {
        label->SetVitesse(c.vitesse);
        EXPECT_EQ(label->Vitesse(), c.vitesse);
        EXPECT_EQ(label->Timer->Interval(), c.interval) << "Vitesse " << c.vitesse;
        const int before = label->ScrollPosition();
        Tick();
        EXPECT_EQ(before - label->ScrollPosition(), c.step) << "Vitesse " << c.vitesse;
    }
}

TEST_F(DefileLabelTest, SpeedOutsideOneToTenIsRefusedAndChangesNothing) {
    label->SetVitesse(7);
    for (int v : {0, 11, -1, 255, 256}) {
        try {
            label->SetVitesse(v);
            ADD_FAILURE() << "Vitesse " << v << " was taken";
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("La vitesse %1 n'est pas comprise entre 1 et 10").arg(v));
        }
        EXPECT_EQ(label->Vitesse(), 7);
        EXPECT_EQ(label->Timer->Interval(), 14);
    }
}

TEST_F(DefileLabelTest, CaptionWrapsOnlyOnceItsRightEdgeHasPassedTheLeftEdge) {
    // 100 pixels: -99 after 33 ticks; -102 at the 34th is past, so 113.
    // 99 pixels: at -99 the right edge lies on the left edge, not past it.
    for (int width : {100, 99}) {
        TDefileLabel* fresh = new TDefileLabel(form);
        fresh->SetParent(panel);
        fresh->SetBounds(10, 10, 113, 20);
        fresh->SetPause(true);
        std::swap(label, fresh);
        delete fresh;
        label->SetCaption(CaptionOfWidth(width));
        Tick(33);
        EXPECT_EQ(label->ScrollPosition(), -99) << "width " << width;
        Tick();
        EXPECT_EQ(label->ScrollPosition(), 113) << "width " << width;
        Tick();
        EXPECT_EQ(label->ScrollPosition(), 110) << "width " << width;
    }
}

TEST_F(DefileLabelTest, CaptionIsDrawnAtTheScrollPositionAndCentredVertically) {
    label->SetCaption(CaptionOfWidth(100));
    const QImage start = Look();
    Tick(10);
    const QImage moved = Look();
    // Every column of ink has moved 30 pixels to the left.
    const auto a = InkColumns(start), b = InkColumns(moved);
    ASSERT_TRUE(a[0] || a[1] || a[2]);
    for (int x = 0; x + 30 < 113; ++x)
        EXPECT_EQ(b[size_t(x)], a[size_t(x + 30)]) << "column " << x;

    // Drawn the way the canvas draws text at (position, (height - text height) div 2),
    // for a label taller than the text and one shorter (negative y).
    for (int height : {20, 9}) {
        label->SetHeight(height);
        label->SetTransparent(false);
        const QImage shown = Look();
        TBitmap expected(113, height);
        TCanvas& c = expected.Canvas();
        c.FillRect(QRect(0, 0, 113, height), kLabelColor);
        c.SetFont(label->Font());
        c.Brush.Style = bsClear;
        c.TextOut(-30, (height - c.TextHeight(label->Caption())) / 2, label->Caption());
        const QImage want = expected.Image().convertToFormat(shown.format());
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 113; ++x)
                differing += shown.pixel(x, y) != want.pixel(x, y);
        EXPECT_EQ(differing, 0) << "label height " << height;
    }
}

TEST_F(DefileLabelTest, EmptyCaptionWrapsAtOnceAndDrawsNothing) {
    label->SetCaption(QString());
    Tick();
    EXPECT_EQ(label->ScrollPosition(), 113);
    Tick();
    EXPECT_EQ(label->ScrollPosition(), 110);
    const QImage img = Look();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(At(img, x, y), kPanelColor) << x << "," << y;
}

TEST_F(DefileLabelTest, ChangingTheCaptionKeepsThePositionAndWrapsByTheNewWidth) {
    label->SetCaption(CaptionOfWidth(100));
    Tick(20);
    EXPECT_EQ(label->ScrollPosition(), -60);
    label->SetCaption(CaptionOfWidth(60));
    EXPECT_EQ(label->ScrollPosition(), -60);
    Tick();
    EXPECT_EQ(label->ScrollPosition(), 113);
}

TEST_F(DefileLabelTest, PauseFreezesTheCaptionAndResumeGoesOnFromThere) {
    label->SetCaption(QString(40, 'M'));
    label->SetPause(false);
    EXPECT_TRUE(label->Timer->Active());
    ASSERT_TRUE(WaitFor([&] { return label->ScrollPosition() <= -9; }));
    label->SetPause(true);
    EXPECT_TRUE(label->Pause());
    EXPECT_FALSE(label->Timer->Enabled());
    const int frozen = label->ScrollPosition();
    const QImage still = Look();
    Pass(150);
    EXPECT_EQ(label->ScrollPosition(), frozen);
    EXPECT_EQ(Look(), still);

    label->SetPause(false);
    ASSERT_TRUE(WaitFor([&] { return label->ScrollPosition() < frozen; }));
    label->SetPause(true);
    EXPECT_EQ((frozen - label->ScrollPosition()) % 3, 0);
}

// While its window is hidden the label's timer sleeps; shown again, the caption
// is where ticking all along would have put it, cycles of the wrap included.
TEST_F(DefileLabelTest, HiddenLabelSleepsAndShowsWhereTickingWouldHavePutIt) {
    const int from = HideAtSpeedTen(20, false); // the wrap comes every 23 ticks
    Pass(600);
    QElapsedTimer awake;
    awake.start();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_TRUE(label->Timer->Active()) << "awake again once shown";
    label->SetPause(true);
    // The 60 ticks slept, then what the real timer ticked once shown.
    const qint64 least = 60, most = least + awake.elapsed() / 10 + 1;

    EXPECT_TRUE(PositionsAfter(from, 6, 20, least, most).count(label->ScrollPosition()))
        << "at " << label->ScrollPosition() << " after " << least << " to " << most << " ticks";
    EXPECT_GE(least, 2 * 23) << "the sleep spanned whole cycles";
}

// While its window is minimised the label sleeps too (covered windows: see
// WindowSight_x11_test); seen again, the caption is where ticking would have
// put it.
TEST_F(DefileLabelTest, MinimisedWindowSleepsAndShowsWhereTickingWouldHavePutIt) {
    label->SetCaption(CaptionOfWidth(20));
    label->SetVitesse(10);
    label->SetPause(false);
    form->showMinimized();
    ASSERT_TRUE(WaitFor([&] { return !label->Timer->Active(); }, 3000)) << "asleep unseen";
    const int from = label->ScrollPosition();
    Pass(600);
    QElapsedTimer awake;
    awake.start();
    form->showNormal();
    ASSERT_TRUE(WaitFor([&] { return label->Timer->Active(); }, 3000)) << "awake once seen";
    label->SetPause(true);
    // The 60 ticks slept, then what the real timer ticked once seen.
    const qint64 least = 60, most = least + awake.elapsed() / 10 + 1;
    EXPECT_TRUE(PositionsAfter(from, 6, 20, least, most).count(label->ScrollPosition()))
        << "at " << label->ScrollPosition() << " after " << least << " to " << most << " ticks";
}

// Shown, a label that was paused while hidden stays where it was; resumed
// while hidden, it sleeps again at its next tick.
TEST_F(DefileLabelTest, PauseAndResumeWhileHiddenKeepTheTimerRight) {
    label->SetPause(false);
    form->Hide();
    Tick();
    ASSERT_FALSE(label->Timer->Active());
    label->SetPause(true);
    const int paused = label->ScrollPosition();
    Pass(100);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(label->ScrollPosition(), paused);
    EXPECT_FALSE(label->Timer->Active());

    form->Hide();
    label->SetPause(false);
    EXPECT_TRUE(label->Timer->Active());
    Tick();
    EXPECT_FALSE(label->Timer->Active());
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_TRUE(label->Timer->Active());
}

// A speed changed while the window is hidden acts as on the screen: the new
// interval at once, the timer running or stopped as before, and once shown
// the caption where ticks at the old speed up to the change, then at the new
// one, would have put it.
TEST_F(DefileLabelTest, SpeedChangedWhileHiddenActsAsOnTheScreen) {
    const struct {
        const char* name;
        bool paused;
    } cases[] = {{"running", false}, {"paused", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int from = HideAtSpeedTen(200, c.paused);
        Pass(300);
        label->SetVitesse(1); // a tick every 100 ms, 1 pixel
        const qint64 least = 30, most = 30;
        EXPECT_EQ(label->Timer->Interval(), 100);
        const int changed = label->ScrollPosition();
        if (c.paused) {
            EXPECT_EQ(changed, from);
            EXPECT_FALSE(label->Timer->Active());
        } else {
            EXPECT_TRUE(PositionsAfter(from, 6, 200, least, most).count(changed))
                << "at " << changed << " after " << least << " to " << most << " ticks at 6";
        }

        // Woken by the change, a running label takes its first tick at the
        // new speed in the dark (unless the real timer gave it already),
        // which puts it to sleep again.
        if (label->Timer->Active()) Tick();
        Pass(450);
        QElapsedTimer awake;
        awake.start();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        const int shown = label->ScrollPosition();
        // That tick and the 4 slept at the new speed, then what the real
        // timer ticked once shown.
        const qint64 leastNew = 5, mostNew = leastNew + awake.elapsed() / 100 + 1;
        EXPECT_EQ(label->Timer->Active(), !c.paused);
        EXPECT_EQ(label->Timer->Interval(), 100);
        if (c.paused)
            EXPECT_EQ(shown, from);
        else
            EXPECT_TRUE(PositionsAfter(changed, 1, 200, leastNew, mostNew).count(shown))
                << "at " << shown << " after " << leastNew << " to " << mostNew << " ticks at 1";
        label->SetPause(true);
    }
}

TEST_F(DefileLabelTest, SpeedChangedWhilePausedSetsTheIntervalButDoesNotStart) {
    label->SetVitesse(2);
    EXPECT_EQ(label->Timer->Interval(), 50);
    EXPECT_TRUE(label->Pause());
    EXPECT_FALSE(label->Timer->Active());
    const int frozen = label->ScrollPosition();
    Pass(120);
    EXPECT_EQ(label->ScrollPosition(), frozen);
    label->SetPause(false);
    EXPECT_TRUE(label->Timer->Active());
    EXPECT_EQ(label->Timer->Interval(), 50);
}

TEST_F(DefileLabelTest, TransparentShowsThePanelOpaqueShowsTheColour) {
    label->SetCaption("Il");
    struct Case {
        bool transparent;
        TColor background;
    };
    for (Case c : {Case{false, kLabelColor}, Case{true, kPanelColor}}) {
        label->SetTransparent(c.transparent);
        EXPECT_EQ(label->Transparent(), c.transparent);
        const QImage img = Look();
        // Right of the short caption only the background shows; the caption's ink is there too.
        for (int y = 0; y < img.height(); ++y)
            EXPECT_EQ(At(img, 100, y), c.background) << "row " << y;
        const auto ink = InkColumns(img);
        EXPECT_TRUE(std::count(ink.begin(), ink.end(), true) > 0);
    }
}

TEST_F(DefileLabelTest, ATickRepaintsOnlyTheLabelsRectangle) {
    label->SetCaption(QString(40, 'M'));
    for (bool transparent : {true, false}) {
        label->SetTransparent(transparent);
        Pump(50);
        PaintRecorder onPanel(panel), onLabel(label);
        Tick();
        Pump(50);
        EXPECT_EQ(onLabel.painted, QRegion(label->rect()));
        // Transparent too, the panel is not repainted: the label paints the
        // copy it keeps of what the panel paints beneath it.
        EXPECT_TRUE(onPanel.painted.isEmpty()) << "transparent " << transparent;
    }
}

// What a transparent label keeps of the panel beneath it follows the panel:
// a new colour shows through at once, whether the label is ticking or not,
// and a label moved shows the panel where it now lies.
TEST_F(DefileLabelTest, ATransparentLabelShowsThePanelAsItIsNow) {
    label->SetCaption("Il");
    label->SetTransparent(true);
    Tick();
    Look();
    struct Case {
        TColor panel;
        bool tickAtOnce;
    };
    for (Case c : {Case{RGB(0, 0, 128), true}, Case{RGB(128, 0, 0), false}}) {
        panel->SetColor(c.panel);
        // A tick right after the change, before Qt has carried out its update.
        if (c.tickAtOnce) Tick();
        const QImage img = Look();
        for (int y = 0; y < img.height(); ++y)
            ASSERT_EQ(At(img, 100, y), c.panel) << "row " << y;
        Tick();
        ASSERT_EQ(At(Look(), 100, 0), c.panel);
    }
    // Moved between ticks onto the panel's raised edge, which it then shows.
    panel->SetBevelOuter(bvRaised);
    label->SetBounds(10, 20, 113, 20);
    Tick();
    Look();
    const QImage edge = form->grab(QRect(0, 0, 113, 20)).toImage();
    label->SetBounds(0, 0, 113, 20);
    Tick();
    const QImage img = Look();
    for (int y = 0; y < img.height(); ++y)
        ASSERT_EQ(At(img, 100, y), At(edge, 100, y)) << "row " << y;
    EXPECT_NE(At(img, 100, 0), RGB(128, 0, 0)); // the edge, not the face
}

TEST_F(DefileLabelTest, DestroyingARunningLabelStopsItsTicks) {
    label->SetPause(false);
    ASSERT_TRUE(label->Timer->Active());
    delete label;
    label = nullptr;
    // Nothing to wait for: a tick due every 20 ms (speed 5) would reach the
    // deleted label within this.
    Pump(60);
    EXPECT_EQ(panel->ControlCount(), 0);
}

} // namespace
