// The desktop caret: one per program, counted hiding, seen only while its
// owner has the focus, drawn by inverting what lies under it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>

#include "platform/components/Caret.h"
#include "platform/components/Forms.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

// A focusable control painted all in one colour.
struct Plain : TCustomControl {
    // The tab stop lets the control take the focus, without which its caret would never be seen.
    explicit Plain(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
    void Paint() override {
        Canvas().Brush.Color = RGB(0, 128, 255);
        Canvas().FillRect(ClientRect());
    }
};

// A form with two sibling controls, one to own the caret and one to be the stranger or the next
// owner. Blinking is switched off, so that the caret stays steady while pixels are read.
struct Host {
    TForm form{nullptr};
    Plain* a = new Plain(&form);
    Plain* b = new Plain(&form);

    Host() {
        form.SetBounds(0, 0, 200, 100);
        a->SetParent(&form);
        a->SetBounds(0, 0, 40, 30);
        b->SetParent(&form);
        b->SetBounds(0, 50, 40, 30);
        SetCaretBlinkTime(0);
    }
    ~Host() {
        // Runs before the form member is destroyed, so the caret is gone while the controls still
        // exist.
        DestroyCaret();
        // A negative time goes back to the desktop's rate, so the setting does not leak into the
        // next test.
        SetCaretBlinkTime(-1);
    }
    // Shows and activates the form first, since a control gets the keyboard only in an active
    // window. The last Pump lets pending paints finish before the caller looks at the screen.
    bool Focus(TWinControl* c) {
        form.Show();
        form.activateWindow();
        c->SetFocus();
        bool ok = WaitFor([c] { return c->hasFocus(); });
        Pump();
        return ok;
    }
};

} // namespace

TEST(Caret, HidingIsCountedAndOnlyTheOwnerMayShowIt) {
    Host h;
    ASSERT_TRUE(h.Focus(h.a));
    EXPECT_FALSE(SetCaretPos(1, 1)); // no caret yet
    EXPECT_FALSE(ShowCaret(nullptr));

    ASSERT_TRUE(CreateCaret(h.a, 5, 6));
    EXPECT_TRUE(CaretExists());
    EXPECT_EQ(CaretOwner(), h.a);
    EXPECT_EQ(CaretRect(), QRect(0, 0, 5, 6));
    EXPECT_FALSE(CaretShown()); // a new caret starts hidden

    // Naming a control that does not own the caret is refused and leaves the count untouched.
    EXPECT_FALSE(ShowCaret(h.b));
    EXPECT_FALSE(CaretShown());
    EXPECT_TRUE(ShowCaret(h.a));
    EXPECT_TRUE(CaretShown());
    EXPECT_TRUE(HideCaret(h.a));
    // Null stands for whichever control owns the caret. This is the second hide in a row, so the
    // first show below only brings the count from two to one and the caret stays hidden until the
    // next.
    EXPECT_TRUE(HideCaret(nullptr));
    EXPECT_TRUE(ShowCaret(h.a));
    EXPECT_FALSE(CaretShown());
    EXPECT_TRUE(ShowCaret(h.a));
    EXPECT_TRUE(CaretShown());
    EXPECT_TRUE(ShowCaret(h.a)); // once shown, more shows change nothing
    // One hide is enough after the extra show: shows beyond zero are not saved up.
    EXPECT_TRUE(HideCaret(h.a));
    EXPECT_FALSE(CaretShown());
    ShowCaret(h.a);

    EXPECT_TRUE(SetCaretPos(7, 8));
    EXPECT_EQ(CaretRect(), QRect(7, 8, 5, 6));
    EXPECT_EQ(GetCaretPos(), QPoint(7, 8));

    // A new caret replaces the old one, hidden again; no size means one pixel.
    ASSERT_TRUE(CreateCaret(h.b, 0, -3));
    EXPECT_EQ(CaretOwner(), h.b);
    // The position starts again at 0,0 and does not keep the old caret's 7,8.
    EXPECT_EQ(CaretRect(), QRect(0, 0, 1, 1));
    EXPECT_FALSE(ShowCaret(h.a));

    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(CaretExists());
    EXPECT_FALSE(DestroyCaret());
    EXPECT_FALSE(HideCaret(nullptr));
}

TEST(Caret, InvertsThePixelsUnderItWhileItsOwnerHasTheFocus) {
    Host h;
    ASSERT_TRUE(h.Focus(h.a));
    CreateCaret(h.a, 6, 4);
    ShowCaret(h.a);
    SetCaretPos(10, 5);
    Pump();
    EXPECT_TRUE(CaretOnScreen());
    QImage img = h.a->grab().toImage();
    // The caret is 6 by 4 at 10,5, so it covers x 10 to 15 and y 5 to 8. Inverting 0,128,255 gives
    // 255,127,0. The points at x 16, y 9 and x 9 lie just outside and keep the plain colour.
    EXPECT_EQ(FromQColor(img.pixel(10, 5)), RGB(255, 127, 0));
    EXPECT_EQ(FromQColor(img.pixel(15, 8)), RGB(255, 127, 0));
    EXPECT_EQ(FromQColor(img.pixel(16, 8)), RGB(0, 128, 255));
    EXPECT_EQ(FromQColor(img.pixel(15, 9)), RGB(0, 128, 255));
    EXPECT_EQ(FromQColor(img.pixel(9, 5)), RGB(0, 128, 255));

    // Away from the owner the caret still exists but is not seen.
    ASSERT_TRUE(h.Focus(h.b));
    EXPECT_TRUE(CaretExists());
    EXPECT_FALSE(CaretShown());
    EXPECT_FALSE(CaretOnScreen());
    img = h.a->grab().toImage();
    EXPECT_EQ(FromQColor(img.pixel(10, 5)), RGB(0, 128, 255));

    ASSERT_TRUE(h.Focus(h.a));
    // No ShowCaret is needed: losing the focus suspended the caret without adding to the hide
    // count.
    EXPECT_TRUE(CaretOnScreen());
}

TEST(Caret, GoesWithItsOwner) {
    Host h;
    // A control of its own, because the test deletes it and the host's pointers must stay valid.
    auto* c = new Plain(&h.form);
    c->SetParent(&h.form);
    ASSERT_TRUE(h.Focus(c));
    CreateCaret(c, 3, 3);
    ShowCaret(c);
    delete c;
    EXPECT_FALSE(CaretExists());
    Pump();
    EXPECT_FALSE(DestroyCaret());
}

TEST(Caret, BlinksAtTheDesktopRateUnlessToldOtherwise) {
    int flash = QGuiApplication::styleHints()->cursorFlashTime();
    SetCaretBlinkTime(-1);
    // Qt's flash time is a whole cycle, lit and unlit, while the caret's time is one half: 1000
    // gives 500. Zero or less means no blinking.
    EXPECT_EQ(GetCaretBlinkTime(), flash > 0 ? flash / 2 : 0);
    SetCaretBlinkTime(0);
    EXPECT_EQ(GetCaretBlinkTime(), 0);

    Host h;
    // Set after the host is built, because its constructor sets the time to 0.
    SetCaretBlinkTime(30);
    ASSERT_TRUE(h.Focus(h.a));
    CreateCaret(h.a, 4, 4);
    ShowCaret(h.a);
    int changes = 0;
    bool last = CaretOnScreen();
    EXPECT_TRUE(WaitFor([&] {
        // Both steps hang on the if, so only real changes are counted. Four of them make two full
        // blinks.
        if (CaretOnScreen() != last) ++changes, last = !last;
        return changes >= 4;
    }));
    EXPECT_TRUE(CaretShown()); // blinking never counts as hidden
}
