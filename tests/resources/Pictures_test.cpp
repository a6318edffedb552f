// The pictures as the windows show them: the design's pixels on an ordinary
// screen, and on a scaled one the version drawn for it, with sharp edges.
#include <gtest/gtest.h>

#include <QPainter>

#include "platform/components/ExtCtrls.h"
#include "resources/Pictures.h"

namespace {

// The control drawn on a surface of that scale, in device pixels.
QImage Shown(TImage& image, qreal scale) {
    QImage out(qRound(image.Width() * scale), qRound(image.Height() * scale), QImage::Format_RGB32);
    out.setDevicePixelRatio(scale);
    out.fill(Qt::white);
    image.render(&out);
    out.setDevicePixelRatio(1);
    return out;
}

TEST(Pictures, AtScaleOneTheDesignsPixelsAndAtTwoSharpEdges) {
    // The result window's sad face, in a control larger than the picture.
    const QImage design(QStringLiteral(LEXIDOR_TEST_DIR "/../resources/face_sad.xpm"));
    ASSERT_EQ(design.size(), QSize(47, 43));
    TImage image(nullptr);
    image.SetBounds(0, 0, 49, 49);
    image.SetPicture(Picture("face_sad.xpm"));
    EXPECT_EQ(image.Picture(), design);

    // At 1: today's pixels, drawn from the top-left corner.
    const QImage one = Shown(image, 1);
    EXPECT_EQ(one.copy(0, 0, 47, 43), design.convertToFormat(QImage::Format_RGB32));

    // At 2: the version drawn for 2, not the design's pixels doubled. Where the
    // design shades a pixel of the outline's edge, the two by two device
    // pixels in its place are not all alike (doubling makes every one so).
    const QImage two = Shown(image, 2);
    const QRgb ground = qRgb(191, 191, 191), red = qRgb(0xE0, 0, 0);
    int edges = 0, blocks = 0;
    for (int y = 0; y < 43; ++y)
        for (int x = 0; x < 47; ++x) {
            const QRgb c = design.pixel(x, y);
            if (c == ground || c == red) continue;
            ++edges;
            const QRgb a = two.pixel(2 * x, 2 * y);
            if (two.pixel(2 * x + 1, 2 * y) == a && two.pixel(2 * x, 2 * y + 1) == a &&
                two.pixel(2 * x + 1, 2 * y + 1) == a)
                ++blocks;
        }
    ASSERT_GT(edges, 50);
    EXPECT_LT(blocks, edges / 4) << blocks << " of " << edges << " edge pixels doubled";
    // Yet the same picture: ground in the corners, the outline's colour at the
    // top of the face.
    EXPECT_EQ(two.pixel(0, 0), ground);
    EXPECT_EQ(two.pixel(47, 3), red);
}

// Every picture has its versions, each of the design's size times its scale
// (halves rounded up, as Qt rounds sizes), shown at the design's size.
TEST(Pictures, VersionsForEachScale) {
    for (const char* name :
         {"scores.xpm", "quit_smile.xpm", "quit_sad.xpm", "help.xpm", "info.xpm", "about.xpm",
          "tick.xpm", "face_sad.xpm", "face_smile.xpm", "face_straight.xpm", "about_face.xpm"}) {
        const TPicture p = Picture(name);
        ASSERT_FALSE(p.IsNull()) << name;
        EXPECT_EQ(p.ForScale(1).size(), p.Size()) << name;
        for (qreal s : {1.25, 1.5, 2.0, 3.0}) {
            const QImage v = p.ForScale(s);
            EXPECT_EQ(v.size(), QSize(qRound(p.Size().width() * s), qRound(p.Size().height() * s)))
                << name << " " << s;
            EXPECT_EQ(v.devicePixelRatio(), s) << name;
        }
        // A scale with no version of its own: the next one made smaller.
        EXPECT_EQ(p.ForScale(1.75).size(),
                  QSize(qRound(p.Size().width() * 1.75), qRound(p.Size().height() * 1.75)))
            << name;
    }
    EXPECT_TRUE(Picture("missing.xpm").IsNull());
}

} // namespace

TEST(Pictures, EachAtItsDesignSize) {
    const struct {
        const char* name;
        int w, h;
        bool greyGround; // the result faces: opaque on 191, 191, 191
    } pictures[] = {
        {"scores", 20, 20, false},    {"quit_smile", 32, 32, false},
        {"quit_sad", 32, 32, false},  {"help", 32, 32, false},
        {"info", 32, 32, false},      {"about", 32, 32, false},
        {"tick", 18, 18, false},      {"face_sad", 47, 43, true},
        {"face_smile", 44, 40, true}, {"face_straight", 44, 40, true},
    };
    for (const auto& p : pictures) {
        const QImage img = Picture(QByteArray(p.name).append(".xpm").constData()).Image();
        ASSERT_FALSE(img.isNull()) << p.name;
        EXPECT_EQ(img.size(), QSize(p.w, p.h)) << p.name;
        const QRgb corner = img.pixel(0, 0);
        if (p.greyGround) {
            EXPECT_FALSE(img.hasAlphaChannel()) << p.name;
            EXPECT_EQ(corner, qRgb(191, 191, 191)) << p.name;
        } else {
            EXPECT_EQ(qAlpha(corner), 0) << p.name;
        }
    }
}
