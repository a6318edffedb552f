// Balloon hints: where a balloon goes, how it is drawn over what lies beneath,
// and how the component installs its hint window.
#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>
#include <QtMath>

#include "controls/BalloonHint.h"
#include "platform/components/Forms.h"
#include "platform/components/StdCtrls.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

const QSize kScreen(1280, 1024);
// A text rectangle of 80 x 17: balloons of 96 x 37 (up) or 96 x 46 (down).
const QSize kRect(80, 17);

struct PlaceCase {
    const char* name;
    THintDirection first;
    QPoint cursor;
    QSize rect;
    THintDirection direction;
    QPoint topLeft;
};

TEST(BalloonPlacement, DirectionsAndHandOvers) {
    const PlaceCase cases[] = {
        {"middle of the screen", hdUpRight, {640, 512}, kRect, hdUpRight, {640, 470}},
        {"right edge", hdUpRight, {1250, 512}, kRect, hdUpLeft, {1160, 470}},
        {"touching the right edge", hdUpRight, {1184, 512}, kRect, hdUpRight, {1184, 470}},
        {"top edge", hdUpRight, {640, 30}, kRect, hdDownRight, {640, 45}},
        {"touching the top edge", hdUpRight, {640, 42}, kRect, hdUpRight, {640, 0}},
        {"top-right corner", hdUpRight, {1250, 30}, kRect, hdDownLeft, {1160, 45}},
        {"down-left near the bottom", hdDownLeft, {640, 1000}, kRect, hdUpLeft, {550, 958}},
        {"down-left at the left edge", hdDownLeft, {50, 500}, kRect, hdDownRight, {50, 515}},
        {"touching the bottom edge", hdDownRight, {640, 963}, kRect, hdDownRight, {640, 978}},
        {"up-left touching the left edge", hdUpLeft, {90, 512}, kRect, hdUpLeft, {0, 470}},
        // Wider than the screen: no side fits, the last side tried keeps it.
        {"wider than the screen", hdUpRight, {640, 512}, {1300, 17}, hdUpLeft, {-670, 470}},
        {"wider than the screen, at the top",
         hdUpRight,
         {640, 10},
         {1300, 17},
         hdDownRight,
         {640, 25}},
    };
    for (const PlaceCase& c : cases) {
        TBalloonPlace p = PlaceBalloonFrom(c.first, c.cursor, c.rect, kScreen);
        EXPECT_EQ(p.Direction, c.direction) << c.name;
        EXPECT_EQ(p.TopLeft, c.topLeft) << c.name;
        // The pointer's tip at the cursor's x, 5 above or 15 below its hot spot.
        const QSize size = BalloonSize(c.rect, p.Direction);
        const bool up = p.Direction == hdUpRight || p.Direction == hdUpLeft;
        EXPECT_EQ(p.TopLeft.y() + (up ? size.height() : 0), c.cursor.y() + (up ? -5 : 15))
            << c.name;
    }
}

TEST(BalloonPlacement, HandlerTurnsOneControlDownwardsForThatHintOnly) {
    TBulHint hints(nullptr);
    TLabel turned(nullptr), other(nullptr);
    hints.OnSelectHintDirection = [&](TControl* control, THintDirection& d) {
        EXPECT_EQ(d, hdUpRight);
        if (control == &turned) d = hdDownRight;
    };
    TBalloonPlace down = ChooseBalloonPlace(&hints, &turned, {640, 512}, kRect, kScreen);
    EXPECT_EQ(down.Direction, hdDownRight);
    EXPECT_EQ(down.TopLeft, QPoint(640, 527));
    EXPECT_EQ(hints.HintDirection(), hdUpRight);
    TBalloonPlace up = ChooseBalloonPlace(&hints, &other, {640, 512}, kRect, kScreen);
    EXPECT_EQ(up.Direction, hdUpRight);
    // No component at all: the component's defaults.
    EXPECT_EQ(ChooseBalloonPlace(nullptr, &turned, {640, 512}, kRect, kScreen).Direction,
              hdUpRight);
}

// ---- Painting

constexpr TColor kBeneath = RGB(0, 128, 0);
constexpr TColor kFill = 8454143;

TColor At(const QImage& img, int x, int y) {
    return FromQColor(img.pixelColor(x, y));
}

TFont HintFont() {
    return MakeFont(
        {.Name = QStringLiteral("MS Sans Serif"), .Height = -13, .Style = 0, .Color = clBlue});
}

QImage Balloon(int W, int H, THintDirection d, const QString& text) {
    TBitmap bmp(W, H);
    bmp.Canvas().FillRect(QRect(0, 0, W, H), kBeneath);
    PaintBalloon(bmp.Canvas(), W, H, d, {.Fill = kFill, .Shadow = clPurple}, HintFont(), text);
    return bmp.Image().copy();
}

// Each direction, with text, at the size of the balloon for a text of 80 x 17.
// The pointer's tip: for the down directions its point is the balloon's top
// row; for the up directions it lies on the row just below the balloon (5
// pixels above the cursor), so the pointer's last pixel, in the bottom row, is
// looked at. The pointer's shadow, a checkerboard beside it, only for the up
// directions. The text from (8, 3) in a box above the pointer, (8, 18) below it.
TEST(BalloonPaint, EachDirectionHasItsTipPointerShadowAndText) {
    const int W = 96, Hup = 37, Hdown = 46;
    const QString text = QStringLiteral("Votre score");
    struct Case {
        THintDirection direction;
        QPoint tip, besideTip;
        QPoint pointerShadow, besideShadow; // none for the down directions
        QPoint textAt;
    };
    const Case cases[] = {
        {hdUpRight, {1, Hup - 1}, {0, Hup - 1}, {13, Hup - 4}, {14, Hup - 4}, {8, 3}},
        {hdUpLeft,
         {W - 7, Hup - 1},
         {W - 6, Hup - 1},
         {W - 13, Hup - 4},
         {W - 12, Hup - 4},
         {8, 3}},
        {hdDownRight, {0, 0}, {1, 0}, {}, {}, {8, 18}},
        {hdDownLeft, {W - 6, 0}, {W - 5, 0}, {}, {}, {8, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        const bool up = c.direction == hdUpRight || c.direction == hdUpLeft;
        const QSize size = BalloonSize(kRect, c.direction);
        ASSERT_EQ(size, QSize(W, up ? Hup : Hdown));
        const QImage img = Balloon(W, size.height(), c.direction, text);

        EXPECT_EQ(At(img, c.tip.x(), c.tip.y()), clBlack);
        EXPECT_EQ(At(img, c.besideTip.x(), c.besideTip.y()), kBeneath);
        if (up) {
            EXPECT_EQ(At(img, c.pointerShadow.x(), c.pointerShadow.y()), clPurple);
            EXPECT_EQ(At(img, c.besideShadow.x(), c.besideShadow.y()), kBeneath);
        } else {
            // Above the box, where the pointer is, no shadow at all.
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < W; ++x)
                    ASSERT_NE(At(img, x, y), clPurple) << x << "," << y;
        }

        // The text is the balloon without it, with the text written from its corner.
        TBitmap expected(W, size.height());
        expected.Canvas().Draw(0, 0, Balloon(W, size.height(), c.direction, QString()));
        expected.Canvas().Brush.Style = bsClear;
        expected.Canvas().SetFont(HintFont());
        expected.Canvas().TextOut(c.textAt.x(), c.textAt.y(), text);
        EXPECT_TRUE(img == expected.Image())
            << "the text is not written from " << c.textAt.x() << "," << c.textAt.y();
        EXPECT_TRUE(img != Balloon(W, size.height(), c.direction, QString())) << "no text";
    }
}

TEST(BalloonPaint, ShadowIsACheckerboardBesideTheBox) {
    const int W = 100, H = 40;
    QImage img = Balloon(W, H, hdUpRight, QString());
    EXPECT_EQ(At(img, 95, 21), clPurple);
    EXPECT_EQ(At(img, 96, 20), clPurple);
    EXPECT_EQ(At(img, 96, 21), kBeneath);
    EXPECT_EQ(At(img, 95, 20), kBeneath);
    // The right strip, left of the shadow band, lies under the box.
    for (int y = 9; y < H - 14 - 5; ++y)
        for (int x = W - 14; x < W - 6; ++x) {
            EXPECT_NE(At(img, x, y), clPurple) << x << "," << y;
            EXPECT_NE(At(img, x, y), kBeneath) << x << "," << y;
        }
    // The band below the box, and the pointer's shadow beside the pointer.
    EXPECT_EQ(At(img, 50, H - 12), clPurple);
    EXPECT_EQ(At(img, 51, H - 12), kBeneath);
    EXPECT_EQ(At(img, 14, H - 4), clPurple);
    // The pointer joins the box without the outline between them.
    EXPECT_EQ(At(img, 15, H - 15), kFill);
    EXPECT_EQ(At(img, 5, H - 15), clBlack);
    EXPECT_EQ(At(img, 50, 10), kFill);
    // Around the rounded corners what was beneath stays.
    EXPECT_EQ(At(img, 0, 0), kBeneath);
    EXPECT_EQ(At(img, W - 1, 0), kBeneath);
}

TEST(BalloonPaint, DownBalloonHasThePointerAboveAndNoPointerShadow) {
    const int W = 100, H = 49;
    QImage img = Balloon(W, H, hdDownLeft, QString());
    // The box from 15 down, its shadow band below it, the pointer at the upper right.
    EXPECT_EQ(At(img, 50, 14), kBeneath);
    EXPECT_EQ(At(img, 50, 15), clBlack);
    EXPECT_EQ(At(img, 50, 30), kFill);
    EXPECT_EQ(At(img, 50, H - 5), clPurple);
    EXPECT_EQ(At(img, 50, H - 4), kBeneath);
    EXPECT_EQ(At(img, W - 18, 15), kFill);
    EXPECT_EQ(At(img, W - 14, 8), kFill);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(At(img, x, 5), kBeneath) << x;
}

TEST(BalloonPaint, TextShowsAmpersandsAndStopsAt255Characters) {
    // An ampersand is drawn and measured as a character of its own.
    EXPECT_NE(Balloon(60, 40, hdUpRight, "&"), Balloon(60, 40, hdUpRight, QString()));
    THintWindow* window = Application->HintWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_GT(window->CalcHintRect(1280, "R&D").width(), window->CalcHintRect(1280, "RD").width());

    const QString first255 = QString("ab ").repeated(85);
    ASSERT_EQ(first255.size(), 255);
    EXPECT_EQ(Balloon(600, 300, hdUpRight, first255 + "ZZZ"),
              Balloon(600, 300, hdUpRight, first255));
    EXPECT_NE(Balloon(600, 300, hdUpRight, first255.left(254) + "Z"),
              Balloon(600, 300, hdUpRight, first255.left(254)));
}

// On a scaled screen the balloon is painted on the screen's device pixels over
// the screen copy, which has them too: never anything black where the design
// has none, the fill and the outline scaled, the shadow a checkerboard of
// device pixels in the design's band.
TEST(BalloonPaint, ScaledScreensGetTheDesignScaledOverTheScreenCopy) {
    const int W = 100, H = 40;
    for (qreal s : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(s);
        QImage beneath(qRound(W * s), qRound(H * s), QImage::Format_RGB32);
        beneath.fill(ToQColor(kBeneath));
        beneath.setDevicePixelRatio(s);
        TBitmap bmp;
        bmp.SetAlphaFormat(afPremultiplied);
        bmp.SetSize(W, H, s);
        EXPECT_EQ(bmp.Width(), W);
        EXPECT_EQ(bmp.Height(), H);
        bmp.Canvas().Draw(0, 0, beneath);
        PaintBalloon(bmp.Canvas(), W, H, hdUpRight, {.Fill = kFill, .Shadow = clPurple}, HintFont(),
                     QString());
        const QImage img = bmp.Image();
        ASSERT_EQ(img.size(), QSize(qRound(W * s), qRound(H * s)));
        // The device pixel whose centre lies in design pixel (x, y).
        auto at = [&](int x, int y) {
            return At(img, qFloor((x + 0.5) * s), qFloor((y + 0.5) * s));
        };

        // Every device pixel is the screen copy, the fill, the shadow or the outline,
        // and black only on the box's or the pointer's edge.
        int black = 0;
        for (int Y = 0; Y < img.height(); ++Y)
            for (int X = 0; X < img.width(); ++X) {
                const TColor c = At(img, X, Y);
                ASSERT_TRUE(c == kBeneath || c == kFill || c == clPurple || c == clBlack)
                    << X << "," << Y;
                if (c == clBlack) ++black;
            }
        // The outline: about the box's perimeter and the pointer's two sides,
        // one design pixel wide.
        const int perimeter = 2 * (W - 6) + 2 * (H - 14) + 2 * 16;
        EXPECT_LT(black, perimeter * s * s * 1.2);
        EXPECT_GT(black, perimeter * s * 0.7);

        // The fill inside the box and the pointer, the outline on the box's edge.
        for (QPoint p : {QPoint(50, 10), QPoint(4, 12), QPoint(W - 10, H - 18), QPoint(15, H - 15),
                         QPoint(12, H - 12)})
            EXPECT_EQ(at(p.x(), p.y()), kFill) << p.x() << "," << p.y();
        for (QPoint p : {QPoint(50, 0), QPoint(0, 12), QPoint(W - 7, 12), QPoint(50, H - 15)})
            EXPECT_EQ(at(p.x(), p.y()), clBlack) << p.x() << "," << p.y();
        // What lies beneath round the corners, above the shadow and beside the pointer.
        for (QPoint p : {QPoint(0, 0), QPoint(W - 1, 0), QPoint(W - 3, 3), QPoint(40, H - 2)})
            EXPECT_EQ(at(p.x(), p.y()), kBeneath) << p.x() << "," << p.y();

        // The right band of the shadow (design x from W - 5, y from 10 to H - 16):
        // a checkerboard of device pixels, purple where their coordinates' sum is even.
        for (int Y = qCeil(10 * s); Y < qFloor((H - 15) * s); ++Y)
            for (int X = qCeil((W - 5) * s); X < qFloor((W - 1) * s); ++X)
                EXPECT_EQ(At(img, X, Y), (X + Y) % 2 == 0 ? clPurple : kBeneath) << X << "," << Y;
    }
}

// ---- The component and the hint window

TEST(BulHint, InstallsItsHintWindowWithItsFont) {
    const int pause = Application->HintPause();
    {
        TBulHint hints(nullptr);
        auto* first = dynamic_cast<TNewHint*>(Application->HintWindow());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Owner(), Application);
        EXPECT_TRUE(first->Canvas().Font() == hints.HintFont());
        EXPECT_EQ(hints.HintFont().Style(), TFontStyles(fsBold | fsItalic));
        EXPECT_EQ(Application->HintColor(), clBackground);

        // A new font makes a new window that has it.
        TFont plain = MakeFont(
            {.Name = QStringLiteral("MS Sans Serif"), .Height = -13, .Style = 0, .Color = clBlue});
        hints.SetHintFont(plain);
        auto* second = dynamic_cast<TNewHint*>(Application->HintWindow());
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(second->Canvas().Font() == plain);
        int windows = 0;
        for (int i = 0; i < Application->ComponentCount(); ++i)
            if (dynamic_cast<THintWindow*>(Application->Components(i))) ++windows;
        EXPECT_EQ(windows, 1);

        // The pause follows the component, but only when it changes.
        Application->SetHintPause(42);
        hints.SetHintPauseTime(600);
        EXPECT_EQ(Application->HintPause(), 42);
        hints.SetHintPauseTime(1000);
        EXPECT_EQ(Application->HintPause(), 1000);

        // With hints off the class stays installed but no window is made.
        Application->SetShowHint(false);
        hints.Loaded();
        EXPECT_EQ(Application->HintWindow(), nullptr);
        Application->SetShowHint(true);
        EXPECT_NE(dynamic_cast<TNewHint*>(Application->HintWindow()), nullptr);
    }
    Application->SetHintPause(pause);
}

// A balloon shown for real over a window, on a display that gives a copy of
// the screen and on one that refuses it.
TEST(NewHint, ShowsWhatLiesBeneathOrLeavesItClear) {
    TBulHint hints(nullptr);
    auto* window = dynamic_cast<TNewHint*>(Application->HintWindow());
    ASSERT_NE(window, nullptr);

    TForm form(nullptr);
    form.SetBounds(100, 100, 400, 300);
    form.SetColor(kBeneath);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Pump(50);

    struct Case {
        const char* name;
        QPoint cursor;
        bool copied;
    } cases[] = {{"screen copied", {200, 250}, true}, {"copy refused", {220, 270}, false}};
    for (const Case& c : cases) {
        SetScreenCopyRefused(!c.copied);
        QCursor::setPos(c.cursor);
        window->ShowBalloon(QRect(0, 0, 84, 20), "Votre score");
        ASSERT_TRUE(window->isVisible()) << c.name;
        EXPECT_EQ(window->Direction, hdUpRight) << c.name;
        EXPECT_EQ(window->geometry(), QRect(c.cursor.x(), c.cursor.y() - 5 - 40, 100, 40))
            << c.name;
        EXPECT_EQ(window->accessibleName(), "Votre score") << c.name;
        EXPECT_EQ(window->ScreenCopy().isNull(), !c.copied) << c.name;
        QImage img = window->grab().toImage();
        // A mixed-parity pixel of the shadow, and a pixel beside the pointer.
        for (QPoint p : {QPoint(96, 21), QPoint(0, 30)}) {
            QColor px = img.pixelColor(p);
            if (c.copied)
                EXPECT_EQ(FromQColor(px), kBeneath) << c.name << " " << p.x() << "," << p.y();
            else
                EXPECT_EQ(px.alpha(), 0) << c.name << " " << p.x() << "," << p.y();
        }
        EXPECT_EQ(img.pixelColor(95, 21).alpha(), 255) << c.name;
        EXPECT_EQ(FromQColor(img.pixelColor(95, 21)), clPurple) << c.name;
        EXPECT_EQ(FromQColor(img.pixelColor(4, 12)), clYellow) << c.name;
        window->HideHint();
    }
    SetScreenCopyRefused(false);
}

} // namespace
