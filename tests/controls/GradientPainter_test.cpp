// The gradient background: 256 bands placed and coloured with MulDiv rounding.
#include <gtest/gtest.h>

#include <QTest>
#include <set>

#include "controls/GradientPainter.h"
#include "platform/components/Forms.h"
#include "platform/system/System.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

TColor At(const QImage& img, int x, int y) {
    return FromQColor(img.pixelColor(x, y));
}

// The gradient painted on a fresh white bitmap of the given size.
QImage Painted(int w, int h, TColor top, TColor bottom, int paintW = -1, int paintH = -1) {
    TBitmap bmp(w, h);
    TDegradeClass degrade;
    degrade.PaintGradient(bmp.Canvas(), QSize(paintW < 0 ? w : paintW, paintH < 0 ? h : paintH),
                          top, bottom);
    return bmp.Image().copy();
}

TEST(GradientPainter, MainWindowBackgroundThroughTheFormsPaint) {
    TForm form(nullptr);
    form.SetClientSize(120, 385);
    TDegradeClass degrade;
    form.OnPaint = [&](TObject*) { degrade.PaintGradient(&form, 8421631, 8454143); };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QImage img = form.grab().toImage();
    ASSERT_EQ(img.height(), 385);

    struct Row {
        int y;
        TColor colour;
    } rows[] = {
        {0, RGB(255, 128, 128)},   {1, RGB(255, 128, 128)},   // band 0: rows 0 and 1
        {193, RGB(255, 192, 128)},                            // band 128
        {383, RGB(255, 255, 128)}, {384, RGB(255, 255, 128)}, // band 255: rows 383 and 384
    };
    for (const Row& r : rows) {
        EXPECT_EQ(At(img, 0, r.y), r.colour) << "row " << r.y;
        EXPECT_EQ(At(img, 119, r.y), r.colour) << "row " << r.y;
    }
    // Red and blue never move; green only rises.
    int green = 0;
    for (int y = 0; y < 385; ++y) {
        TColor c = At(img, 60, y);
        EXPECT_EQ(GetRValue(c), 255);
        EXPECT_EQ(GetBValue(c), 128);
        EXPECT_GE(GetGValue(c), green);
        green = GetGValue(c);
    }
}

TEST(GradientPainter, BandsBelow256RowsLeaveEmptyBands) {
    // Red rises by one per band: each row shows which band painted it last.
    QImage img = Painted(3, 100, RGB(0, 0, 0), RGB(255, 0, 0));
    std::set<int> bands;
    for (int y = 0; y < 100; ++y) {
        int band = GetRValue(At(img, 1, y));
        bands.insert(band);
        EXPECT_EQ(MulDiv(band, 100, 256), y) << "row " << y << " shows band " << band;
    }
    // 100 rows, one band each: the other 156 bands have top == bottom.
    EXPECT_EQ(bands.size(), 100u);
}

TEST(GradientPainter, NegativeDifferenceDescendsBandByBand) {
    // 256 rows: band i is row i.
    QImage img = Painted(2, 256, RGB(255, 10, 255), RGB(0, 10, 0));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(At(img, 0, i), RGB(255 - i, 10, 255 - i)) << i;
}

TEST(GradientPainter, SingleColourFills) {
    const TColor plain = RGB(12, 34, 56);
    // Equal colours, and a system colour painted with its RGB value.
    for (auto [top, expected] : {std::pair{plain, plain}, {clBtnFace, ColorToRGB(clBtnFace)}}) {
        QImage img = Painted(7, 33, top, top);
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(At(img, x, y), expected) << x << "," << y;
    }
}

TEST(GradientPainter, EmptyAreaPaintsNothing) {
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}}) {
        QImage img = Painted(10, 10, clRed, clBlue, w, h);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(At(img, x, y), clWhite);
    }
}

} // namespace
