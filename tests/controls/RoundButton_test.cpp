// The round button: hit test by the face ellipse, click on release inside the
// rectangle, pressed and released looks, caption colours and writers.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "controls/RoundButton.h"
#include "platform/components/Forms.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

constexpr TColor kBackground = RGB(0, 128, 0);
constexpr TColor kFace = RGB(255, 255, 128);

// A shown window with one 50 x 50 button at (20, 20) that counts its events.
class RoundButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetClientSize(240, 120);
        form->SetColor(kBackground);
        button = new TRoundButton(form);
        button->SetParent(form);
        button->SetLeft(20);
        button->SetTop(20);
        button->SetButtonColor(kFace);
        button->OnClick = [this](TObject*) { ++clicks; };
        button->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
        button->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        ASSERT_TRUE(WaitFor([this] { return button->FaceRegion().has_value(); }));
    }
    void TearDown() override { delete form; }

    // Mouse events go through the window, as the window system delivers them:
    // the press grabs the mouse for the widget under it.
    QPoint InWindow(QPoint local) const { return button->mapTo(form, local); }
    void Press(QPoint local, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(form->windowHandle(), b, {}, InWindow(local));
    }
    void Release(QPoint local, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(form->windowHandle(), b, {}, InWindow(local));
    }
    // The button as it is on the screen, background included.
    QImage Look() {
        Pump();
        return form->grab(button->geometry()).toImage();
    }
    static TColor At(const QImage& img, int x, int y) { return FromQColor(img.pixelColor(x, y)); }

    TForm* form = nullptr;
    TRoundButton* button = nullptr;
    int clicks = 0, downs = 0, ups = 0;
};

TEST(RoundButton, StartsAs50By50WithButtonFaceAndNoRegion) {
    TForm parent(nullptr);
    auto* b = new TRoundButton(&parent);
    b->SetParent(&parent);
    EXPECT_EQ(b->Width(), 50);
    EXPECT_EQ(b->Height(), 50);
    EXPECT_EQ(b->ButtonColor(), clBtnFace);
    EXPECT_FALSE(b->FaceRegion().has_value());
    EXPECT_FALSE(b->Pressed());
    EXPECT_TRUE(b->ParentFont());
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);

    // Before its first paint the button has no face: a press is ignored.
    int downs = 0;
    b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(25, 25));
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(b->Pressed());
}

TEST_F(RoundButtonTest, PressOutsideTheEllipseDoesNothingAtAll) {
    // The four corners of the rectangle, and points just outside the face.
    const QPoint misses[] = {{1, 1},  {48, 1}, {1, 48},  {48, 48},
                             {25, 2}, {2, 25}, {25, 47}, {47, 25}};
    for (QPoint p : misses) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        Press(p);
        EXPECT_FALSE(button->Pressed());
        Release(QPoint(25, 25));
        EXPECT_EQ(downs, 0);
        EXPECT_EQ(ups, 0);
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(RoundButtonTest, PressInsideTheFaceClicksOnReleaseInsideTheRectangle) {
    struct Case {
        QPoint press, release;
        bool click;
    } cases[] = {
        {{25, 25}, {25, 25}, true},
        // The face box is (3, 3) to (47, 47): its edge rows and columns count.
        {{25, 3}, {25, 3}, true},
        {{25, 46}, {25, 46}, true},
        {{3, 25}, {3, 25}, true},
        {{46, 25}, {46, 25}, true},
        // Released outside the ellipse, still inside the rectangle.
        {{25, 25}, {1, 1}, true},
        {{25, 25}, {49, 49}, true},
        // Released outside the rectangle (its right and bottom edges excluded).
        {{25, 25}, {50, 25}, false},
        {{25, 25}, {25, 50}, false},
        {{25, 25}, {-1, 25}, false},
        {{25, 25}, {120, 60}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.x() << "," << c.press.y() << " -> "
                                        << c.release.x() << "," << c.release.y());
        clicks = downs = ups = 0;
        Press(c.press);
        EXPECT_TRUE(button->Pressed());
        EXPECT_EQ(downs, 1);
        EXPECT_EQ(clicks, 0);
        Release(c.release);
        EXPECT_FALSE(button->Pressed());
        EXPECT_EQ(clicks, c.click ? 1 : 0);
        EXPECT_EQ(ups, 1);
    }
}

TEST_F(RoundButtonTest, DoubleClickGivesTwoClicks) {
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, InWindow(QPoint(25, 25)));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(downs, 2);
    EXPECT_FALSE(button->Pressed());
}

TEST_F(RoundButtonTest, RightButtonNeverClicks) {
    Press(QPoint(25, 25), Qt::RightButton);
    EXPECT_FALSE(button->Pressed());
    Release(QPoint(25, 25), Qt::RightButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 1);
}

TEST_F(RoundButtonTest, FaceAndOutlineOfA50By50Button) {
    EXPECT_EQ(button->FaceLeft(), 3);
    EXPECT_EQ(button->FaceTop(), 3);
    EXPECT_EQ(button->FaceRight(), 47);
    EXPECT_EQ(button->FaceBottom(), 47);

    const TColor shadow = ColorToRGB(clBtnShadow), light = ColorToRGB(clBtnHighlight);
    QImage up = Look();
    // The outline box is (1, 1) to (49, 49): the pixels beyond it are background.
    for (auto [x, y] : {std::pair{25, 1}, {1, 25}, {25, 48}, {48, 25}})
        EXPECT_EQ(At(up, x, y), shadow) << x << "," << y;
    for (auto [x, y] : {std::pair{25, 0}, {0, 25}, {25, 49}, {49, 25}, {2, 2}, {47, 47}})
        EXPECT_EQ(At(up, x, y), kBackground) << x << "," << y;
    // Released: light rim at the upper left, dark at the lower right.
    EXPECT_EQ(At(up, 25, 3), light);
    EXPECT_EQ(At(up, 3, 25), light);
    EXPECT_EQ(At(up, 25, 46), shadow);
    EXPECT_EQ(At(up, 46, 25), shadow);
    EXPECT_EQ(At(up, 25, 10), kFace);

    // Held down: black outline, the rim colours swapped and one pixel wide.
    Press(QPoint(25, 25));
    QImage down = Look();
    EXPECT_EQ(At(down, 25, 1), clBlack);
    EXPECT_EQ(At(down, 48, 25), clBlack);
    EXPECT_EQ(At(down, 25, 3), shadow);
    EXPECT_EQ(At(down, 25, 47), light);
    EXPECT_EQ(At(down, 25, 4), kFace);
    Release(QPoint(25, 25));
    EXPECT_EQ(Look(), up);
}

TEST_F(RoundButtonTest, HitAreaAndColourFollowChanges) {
    button->SetWidth(95);
    button->SetButtonColor(RGB(255, 0, 255));
    QImage img = Look();
    EXPECT_EQ(button->FaceRight(), 92);
    EXPECT_EQ(At(img, 80, 25), RGB(255, 0, 255));
    Press(QPoint(88, 25));
    Release(QPoint(88, 25));
    EXPECT_EQ(clicks, 1);
}

// Pixels of exactly the given colour in the middle band of a wide button,
// well inside the rim (whose shadow is grey too).
int CountColour(const QImage& img, TColor c) {
    int n = 0;
    for (int y = 14; y < img.height() - 14; ++y)
        for (int x = 12; x < img.width() - 12; ++x)
            if (FromQColor(img.pixelColor(x, y)) == c) ++n;
    return n;
}

TEST_F(RoundButtonTest, CaptionInFontColourWhenEnabledAndGreyWhenDisabled) {
    button->SetBounds(20, 20, 113, 50);
    button->Font().SetName("MS Sans Serif");
    button->Font().SetHeight(-20);
    button->Font().SetStyle(fsBold);
    button->Font().SetColor(clBlue);
    EXPECT_FALSE(button->ParentFont());
    button->SetCaption("VALIDEZ");
    EXPECT_EQ(button->accessibleName(), "VALIDEZ");

    QImage on = Look();
    EXPECT_GT(CountColour(on, clBlue), 20);
    EXPECT_EQ(CountColour(on, clGray), 0);
    // Centred: the ink's middle is the button's middle, give or take the
    // glyphs' side bearings.
    int minX = 1000, maxX = -1;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            if (At(on, x, y) == clBlue) minX = std::min(minX, x), maxX = std::max(maxX, x);
    EXPECT_NEAR((minX + maxX) / 2.0, 113 / 2.0, 2.5);

    button->SetEnabled(false);
    QImage off = Look();
    EXPECT_EQ(CountColour(off, clBlue), 0);
    EXPECT_GT(CountColour(off, clGray), 20);

    button->SetEnabled(true);
    EXPECT_EQ(Look(), on);
}

TEST_F(RoundButtonTest, EmptyCaptionKeepsTheOldOne) {
    button->SetCaption("QUITTER");
    QImage before = Look();
    button->SetCaption("");
    EXPECT_EQ(button->Caption(), "QUITTER");
    EXPECT_EQ(button->accessibleName(), "QUITTER");
    EXPECT_EQ(Look(), before);
    button->SetCaption("SCORES");
    EXPECT_EQ(button->Caption(), "SCORES");
    EXPECT_EQ(button->accessibleName(), "SCORES");
    EXPECT_NE(Look(), before);
}

} // namespace
