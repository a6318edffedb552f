// The canvas's pixel rules, probed on small bitmaps: boxes leave out their
// right and bottom edges, a line leaves out its last pixel, arcs run
// counter-clockwise between two rays, regions are symmetric, polygons fill by
// winding.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPolygon>
#include <set>

#include "platform/drawing/Graphics.h"

namespace {

constexpr TColor kInk = clBlack, kFill = clRed, kPaper = clWhite;

TColor At(const QImage& img, int x, int y) {
    return FromQColor(img.pixelColor(x, y));
}

// The smallest rectangle holding every pixel that is not paper.
QRect Inked(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (At(img, x, y) != kPaper) r |= QRect(x, y, 1, 1);
    return r;
}

QImage Mirrored(const QImage& img, const QRect& box) {
    return img.copy(box).mirrored(true, true);
}

struct Box {
    int l, t, r, b;
};

// Boxes of the game's round buttons (face and outline of 50 x 50, 95 x 50,
// 113 x 50, 129 x 50, 61 x 50) and a few small ones.
const Box kBoxes[] = {{1, 1, 49, 49},  {3, 3, 47, 47}, {1, 1, 94, 49}, {1, 1, 112, 49},
                      {1, 1, 128, 49}, {1, 1, 60, 49}, {1, 1, 11, 9},  {2, 1, 5, 4}};

QImage Ellipse(const Box& b, TBrushStyle brush) {
    TBitmap bmp(b.r + 2, b.b + 2);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = kInk;
    c.Brush.Color = kFill;
    c.Brush.Style = brush;
    c.Ellipse(b.l, b.t, b.r, b.b);
    return bmp.Image().copy();
}

TEST(Canvas, EllipseStaysInItsBoxAndFillsOnlyInsideItsOutline) {
    for (const Box& b : kBoxes) {
        SCOPED_TRACE(testing::Message() << b.l << "," << b.t << "," << b.r << "," << b.b);
        QImage img = Ellipse(b, bsSolid);
        QRect box(QPoint(b.l, b.t), QPoint(b.r - 1, b.b - 1));
        EXPECT_EQ(Inked(img), box);
        EXPECT_EQ(Mirrored(img, box), img.copy(box)) << "not symmetric";
        // Every fill pixel lies between outline pixels, in its row and in its column.
        for (int y = box.top(); y <= box.bottom(); ++y) {
            int first = -1, last = -1;
            for (int x = box.left(); x <= box.right(); ++x)
                if (At(img, x, y) == kInk) {
                    if (first < 0) first = x;
                    last = x;
                }
            for (int x = box.left(); x <= box.right(); ++x)
                if (At(img, x, y) == kFill) {
                    ASSERT_TRUE(x > first && x < last) << x << "," << y;
                }
        }
        for (int x = box.left(); x <= box.right(); ++x) {
            int first = -1, last = -1;
            for (int y = box.top(); y <= box.bottom(); ++y)
                if (At(img, x, y) == kInk) {
                    if (first < 0) first = y;
                    last = y;
                }
            for (int y = box.top(); y <= box.bottom(); ++y)
                if (At(img, x, y) == kFill) {
                    ASSERT_TRUE(y > first && y < last) << x << "," << y;
                }
        }
    }
    // The outline of a 50 x 50 round button: (1, 1) to (49, 49).
    QImage img = Ellipse({1, 1, 49, 49}, bsSolid);
    for (auto [x, y] : {std::pair{25, 1}, {1, 25}, {25, 48}, {48, 25}})
        EXPECT_EQ(At(img, x, y), kInk);
    EXPECT_EQ(At(img, 25, 25), kFill);
}

// Pixels as a set of points (QRegion's equality depends on how it was built).
using Points = std::set<std::pair<int, int>>;

Points Pixels(const QImage& img, TColor c) {
    Points p;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (At(img, x, y) == c) p.insert({x, y});
    return p;
}

Points PointsOf(const QRegion& r) {
    Points p;
    for (const QRect& rect : r)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                p.insert({x, y});
    return p;
}

Points Union(Points a, const Points& b) {
    a.insert(b.begin(), b.end());
    return a;
}

TEST(Canvas, ArcHalvesMakeUpTheOutline) {
    for (int width : {1, 2}) {
        for (const Box& b : kBoxes) {
            SCOPED_TRACE(testing::Message() << "pen " << width << ", box " << b.l << "," << b.t
                                            << "," << b.r << "," << b.b);
            TBitmap whole(b.r + 4, b.b + 4), halves(b.r + 4, b.b + 4);
            for (TCanvas* c : {&whole.Canvas(), &halves.Canvas()})
                c->Pen.Width = width;
            // Coincident points: the whole ellipse, as Ellipse draws it.
            whole.Canvas().Arc(b.l, b.t, b.r, b.b, 0, 0, 0, 0);
            // From the top-right corner's ray to the bottom-left corner's: the
            // upper-left half, counter-clockwise; then the lower-right half.
            halves.Canvas().Pen.Color = clBlue;
            halves.Canvas().Arc(b.l, b.t, b.r, b.b, b.r, b.t, b.l, b.b);
            halves.Canvas().Pen.Color = clRed;
            halves.Canvas().Arc(b.l, b.t, b.r, b.b, b.l, b.b, b.r, b.t);

            Points upper = Pixels(halves.Image(), clBlue), lower = Pixels(halves.Image(), clRed);
            EXPECT_TRUE(Union(upper, lower) == Pixels(whole.Image(), kInk));
            if (width == 1) {
                QImage img = Ellipse(b, bsClear);
                EXPECT_TRUE(Pixels(whole.Image(), kInk) == Pixels(img, kInk));
            }
            // Each half keeps to its side of the diagonal through the corners.
            double cx = (b.l + b.r) / 2.0, cy = (b.t + b.b) / 2.0;
            double w = b.r - b.l, h = b.b - b.t;
            auto side = [&](std::pair<int, int> p) {
                // > 0 below-right of the line from the bottom-left to the top-right corner.
                return (p.first + 0.5 - cx) * h + (p.second + 0.5 - cy) * w;
            };
            for (auto p : upper)
                EXPECT_LE(side(p), 0) << p.first << "," << p.second;
            for (auto p : lower)
                EXPECT_GE(side(p), 0) << p.first << "," << p.second;
            int mid = (b.l + b.r) / 2;
            EXPECT_TRUE(upper.count({mid, b.t}));
            EXPECT_TRUE(lower.count({mid, b.b - 1}));
        }
    }
}

TEST(Canvas, RectangleLeavesOutRightAndBottom) {
    TBitmap bmp(9, 7);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = kInk;
    c.Brush.Color = kFill;
    c.Rectangle(1, 1, 7, 5);
    const QImage& img = bmp.Image();
    EXPECT_EQ(Inked(img), QRect(QPoint(1, 1), QPoint(6, 4)));
    for (auto [x, y] : {std::pair{1, 1}, {6, 1}, {1, 4}, {6, 4}, {3, 1}, {6, 2}})
        EXPECT_EQ(At(img, x, y), kInk) << x << "," << y;
    EXPECT_TRUE(Pixels(img, kFill) == PointsOf(QRect(QPoint(2, 2), QPoint(5, 3))));

    c.Brush.Color = clBlue;
    c.FillRect(QRect(QPoint(0, 5), QPoint(2, 6)));
    EXPECT_TRUE(Pixels(img, clBlue) == PointsOf(QRect(0, 5, 3, 2)));
}

TEST(Canvas, LineLeavesOutItsLastPixel) {
    struct Case {
        QPoint from, to;
        QRegion drawn;
    } cases[] = {
        {{1, 1}, {6, 1}, QRegion(1, 1, 5, 1)},
        {{6, 3}, {1, 3}, QRegion(2, 3, 5, 1)},
        {{2, 0}, {2, 6}, QRegion(2, 0, 1, 6)},
        {{0, 0},
         {4, 4},
         QRegion(0, 0, 1, 1) + QRegion(1, 1, 1, 1) + QRegion(2, 2, 1, 1) + QRegion(3, 3, 1, 1)},
        {{3, 3}, {3, 3}, QRegion()},
    };
    for (const Case& k : cases) {
        TBitmap bmp(8, 8);
        bmp.Canvas().Pen.Color = kInk;
        bmp.Canvas().MoveTo(k.from.x(), k.from.y());
        bmp.Canvas().LineTo(k.to.x(), k.to.y());
        EXPECT_TRUE(Pixels(bmp.Image(), kInk) == PointsOf(k.drawn)) << k.to.x() << "," << k.to.y();
        EXPECT_EQ(bmp.Canvas().PenPos(), k.to);
    }
}

TEST(Canvas, EllipticRegionIsSymmetricAndTouchesItsBox) {
    for (const Box& b : kBoxes) {
        SCOPED_TRACE(testing::Message() << b.l << "," << b.t << "," << b.r << "," << b.b);
        TRegion rgn = TRegion::Elliptic(b.l, b.t, b.r, b.b);
        EXPECT_EQ(rgn.Bounds(), QRect(QPoint(b.l, b.t), QPoint(b.r - 1, b.b - 1)));
        for (int y = b.t; y < b.b; ++y)
            for (int x = b.l; x < b.r; ++x) {
                bool in = rgn.Contains(x, y);
                ASSERT_EQ(in, rgn.Contains(b.l + b.r - 1 - x, y)) << x << "," << y;
                ASSERT_EQ(in, rgn.Contains(x, b.t + b.b - 1 - y)) << x << "," << y;
            }
        // FillRgn paints exactly the region.
        TBitmap bmp(b.r + 2, b.b + 2);
        bmp.Canvas().Brush.Color = kFill;
        bmp.Canvas().FillRgn(rgn);
        EXPECT_TRUE(Pixels(bmp.Image(), kFill) == PointsOf(rgn.ToQRegion()));
    }
    // The face of a 50 x 50 round button: the box (3, 3) to (47, 47).
    TRegion face = TRegion::Elliptic(3, 3, 47, 47);
    struct Probe {
        int x, y;
        bool in;
    } probes[] = {{25, 25, true},  {25, 3, true},  {25, 46, true},  {3, 25, true},
                  {46, 25, true},  {25, 2, false}, {25, 47, false}, {2, 25, false},
                  {47, 25, false}, {3, 3, false},  {46, 46, false}, {9, 9, true},
                  {6, 6, false},   {40, 40, true}, {43, 43, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(face.Contains(p.x, p.y), p.in) << p.x << "," << p.y;
    EXPECT_TRUE(TRegion::Elliptic(5, 5, 5, 9).IsEmpty());
}

TEST(Canvas, PolygonsFillByWinding) {
    // A five-pointed star drawn in one stroke: its middle is wound twice.
    const QPolygon star({{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}});
    TRegion rgn = TRegion::Polygon(star);
    EXPECT_TRUE(rgn.Contains(10, 10));
    EXPECT_TRUE(rgn.Contains(10, 3));
    EXPECT_FALSE(rgn.Contains(2, 2));

    TBitmap bmp(22, 22);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = kInk;
    c.Brush.Color = kFill;
    c.Polygon(star);
    EXPECT_EQ(At(bmp.Image(), 10, 10), kFill);
    EXPECT_EQ(At(bmp.Image(), 2, 2), kPaper);

    // A square region leaves out its right and bottom edges.
    TRegion square = TRegion::Polygon(QPolygon({{1, 1}, {5, 1}, {5, 5}, {1, 5}}));
    EXPECT_TRUE(PointsOf(square.ToQRegion()) == PointsOf(QRect(1, 1, 4, 4)));
}

} // namespace

TEST(Canvas, TextIsMeasuredAnewWhenTheTextOrAnythingOfTheFontThatSizesItChanges) {
    TBitmap bmp(10, 10);
    TCanvas& c = bmp.Canvas();
    // Each case measures after one change; a fresh canvas gives the true size.
    const struct {
        const char* what;
        void (*change)(TCanvas&, QString&);
        bool resizes;
    } cases[] = {
        {"text", [](TCanvas&, QString& t) { t = "LEXIDOR 2.5 !"; }, true},
        {"height", [](TCanvas& c, QString&) { c.Font().SetHeight(-19); }, true},
        {"positive height", [](TCanvas& c, QString&) { c.Font().SetHeight(19); }, true},
        {"style", [](TCanvas& c, QString&) { c.Font().SetStyle(fsBold | fsItalic); }, true},
        {"face", [](TCanvas& c, QString&) { c.Font().SetName("Times New Roman"); }, true},
        {"colour", [](TCanvas& c, QString&) { c.Font().SetColor(clRed); }, false},
        {"back to the start",
         [](TCanvas& c, QString& t) {
             c.SetFont(TFont());
             t = "LEXIDOR 2.5";
         },
         true},
    };
    QString text = "LEXIDOR 2.5";
    const QSize first = c.TextExtent(text);
    EXPECT_EQ(c.TextExtent(text), first);
    for (const auto& k : cases) {
        const QSize before = c.TextExtent(text);
        k.change(c, text);
        TBitmap fresh(10, 10);
        fresh.Canvas().SetFont(c.Font());
        EXPECT_EQ(c.TextExtent(text), fresh.Canvas().TextExtent(text)) << k.what;
        EXPECT_EQ(c.TextWidth(text), fresh.Canvas().TextWidth(text)) << k.what;
        EXPECT_EQ(c.TextExtent(text) != before, k.resizes) << k.what;
    }
    EXPECT_EQ(c.TextExtent(text), first);
}

// The handwriting face of the title has no bold of its own: the bold that the
// design asks for is drawn thicker, as the windows' text drawing does, and the
// text grows. The face's Type 1 files would show it thin, bold or not.
TEST(Canvas, TheHandwritingFaceShowsTheDesignsBold) {
    auto inkOf = [](TFontStyles style) {
        TBitmap bmp(160, 40);
        TCanvas& c = bmp.Canvas();
        c.FillRect(QRect(0, 0, 160, 40), kPaper);
        c.Font().SetName("Lucida Handwriting");
        c.Font().SetHeight(-21);
        c.Font().SetStyle(style);
        c.Font().SetColor(kInk);
        c.TextOut(4, 4, "LEXIDOR");
        int ink = 0;
        const QImage& img = bmp.Image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ink += At(img, x, y) != kPaper;
        return std::make_pair(ink, c.TextWidth("LEXIDOR"));
    };
    const auto [plainInk, plainWidth] = inkOf(fsItalic);
    const auto [boldInk, boldWidth] = inkOf(fsBold | fsItalic);
    EXPECT_GT(boldInk, plainInk * 11 / 10);
    EXPECT_GT(boldWidth, plainWidth);
}

namespace {
// A box of 40 x 20 with 9 x 9 corners and a pointer below it, drawn at the
// given scale on paper.
QImage BoxAndPointer(qreal scale, bool outlined) {
    QImage img(qRound(50 * scale), qRound(40 * scale), QImage::Format_RGB32);
    img.fill(ToQColor(kPaper));
    img.setDevicePixelRatio(scale);
    QPainter p(&img);
    TCanvas c;
    c.BeginPaint(&p, QRegion(0, 0, 50, 40));
    c.Pen.Color = kInk;
    c.Brush = TBrush{kFill, bsSolid};
    if (outlined)
        c.OutlinedRoundRect(0, 0, 40, 20, 9, 9);
    else
        c.RoundRect(0, 0, 40, 20, 9, 9);
    c.Pointer({10, 19}, {20, 19}, {0, 34});
    c.EndPaint();
    return img;
}
} // namespace

// Shapes at the device's resolution: at scale 1 the box is RoundRect's own
// pixels; on a scaled screen its outline stays one design pixel wide. The
// pointer joins the box with the fill, not the outline, along its base.
TEST(Canvas, DeviceResolutionShapesAreTheDesignsPixelsAtScaleOne) {
    const QImage plain = BoxAndPointer(1, false), outlined = BoxAndPointer(1, true);
    EXPECT_EQ(plain, outlined);
    EXPECT_EQ(At(outlined, 15, 19), kFill) << "the base of the pointer";
    EXPECT_EQ(At(outlined, 12, 22), kFill) << "inside the pointer";
    EXPECT_EQ(At(outlined, 20, 0), kInk);
    EXPECT_EQ(At(outlined, 20, 1), kFill);

    const QImage scaled = BoxAndPointer(2, true);
    for (int y : {0, 1})
        EXPECT_EQ(At(scaled, 40, y), kInk) << "device row " << y;
    EXPECT_EQ(At(scaled, 40, 2), kFill);
    EXPECT_EQ(At(scaled, 0, 0), kPaper) << "outside the rounded corner";
    EXPECT_EQ(At(scaled, 30, 39), kFill) << "the base of the pointer";
    EXPECT_EQ(At(scaled, 25, 44), kFill) << "inside the pointer";
}
