// Keys: a key goes to the focused control only, and its parents merely pass
// it on to the form, which presses its default button on Enter.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include "platform/components/Buttons.h"
#include "platform/components/ExtCtrls.h"
#include "platform/components/Forms.h"
#include "platform/components/Shortcuts.h"
#include "platform/components/StdCtrls.h"

namespace {

struct KeyCounts {
    int down = 0, up = 0, press = 0;
    QString pressed;
    void Watch(TWinControl* c) {
        c->OnKeyDown = [this](TObject*, unsigned short&, TShiftState) { ++down; };
        c->OnKeyUp = [this](TObject*, unsigned short&, TShiftState) { ++up; };
        c->OnKeyPress = [this](TObject*, QChar& k) {
            ++press;
            pressed += k;
        };
    }
};

template <typename T> T* Put(TForm* form, TWinControl* parent, int l, int t, int w, int h) {
    auto* c = new T(form);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
}

} // namespace

TEST(Keys, GoToTheFocusedControlOnlyAndEnterStillPressesTheDefaultButton) {
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    auto* panel = Put<TPanel>(&form, &form, 0, 0, 300, 150);
    auto* edit = Put<TEdit>(&form, panel, 10, 10, 120, 24);
    auto* pad = Put<TPanel>(&form, panel, 10, 50, 60, 40);
    pad->SetTabStop(true);
    auto* ok = Put<TBitBtn>(&form, &form, 10, 160, 75, 25);
    ok->SetDefault(true);
    int okClicks = 0;
    ok->OnClick = [&](TObject*) { ++okClicks; };
    KeyCounts onForm, onPanel, onEdit, onPad;
    onForm.Watch(&form);
    onPanel.Watch(panel);
    onEdit.Watch(edit);
    onPad.Watch(pad);
    form.Show();

    struct Case {
        TWinControl* focused;
        Qt::Key key;
        KeyCounts* holder;
        int downs, presses, okClicks;
    } cases[] = {
        {edit, Qt::Key_A, &onEdit, 1, 1, 0},      {edit, Qt::Key_Left, &onEdit, 1, 0, 0},
        {edit, Qt::Key_Escape, &onEdit, 1, 1, 0}, {edit, Qt::Key_Return, &onEdit, 1, 0, 1},
        {pad, Qt::Key_A, &onPad, 1, 1, 0},        {pad, Qt::Key_Escape, &onPad, 1, 1, 0},
        {pad, Qt::Key_Return, &onPad, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.focused == edit ? "edit " : "pad ") << c.key);
        for (KeyCounts* k : {&onForm, &onPanel, &onEdit, &onPad})
            *k = KeyCounts{};
        okClicks = 0;
        c.focused->SetFocus();
        QWidget* target = c.focused == edit ? static_cast<QWidget*>(edit->LineEdit()) : pad;
        QTest::keyClick(target, c.key);
        EXPECT_EQ(c.holder->down, c.downs);
        EXPECT_EQ(c.holder->up, c.downs);
        EXPECT_EQ(c.holder->press, c.presses) << c.holder->pressed.toStdString();
        EXPECT_EQ(okClicks, c.okClicks);
        for (KeyCounts* k : {&onForm, &onPanel})
            EXPECT_EQ(k->down + k->up + k->press, 0) << "a parent raised a key handler";
    }
}

namespace {

QSize TextSize(const TFont& font, const QString& text) {
    TCanvas measure;
    measure.SetFont(font);
    return measure.TextExtent(text);
}

} // namespace

// A control made in a hidden window measures its text and takes its font
// only once it is needed: the sizes and fonts are those of the design all
// the same, whether they are read first or the window shows first.
TEST(HiddenControls, FitTheirTextAndTakeTheirFontsWhenReadOrShown) {
    TForm form(nullptr);
    form.SetClientSize(400, 200);
    const TFont big =
        MakeFont({.Name = "Times New Roman", .Height = -21, .Style = fsBold, .Color = clBlue});
    const TFont plain = MakeFont({.Name = "Arial", .Height = -13, .Style = 0, .Color = clBlack});

    auto* read = Put<TLabel>(&form, &form, 10, 10, 5, 5);
    read->Font().Assign(big);
    read->SetCaption("CHOISISSEZ");
    auto* shownOnly = Put<TLabel>(&form, &form, 10, 50, 5, 5);
    shownOnly->Font().Assign(big);
    shownOnly->SetCaption("CHOISISSEZ");
    // Bounds given after the fit was asked for stand, as they did when the
    // fit came first; a fit switched off leaves the size it had.
    auto* given = Put<TLabel>(&form, &form, 10, 90, 5, 5);
    given->Font().Assign(big);
    given->SetCaption("CHOISISSEZ");
    given->SetBounds(10, 90, 50, 12);
    auto* fixed = Put<TLabel>(&form, &form, 10, 120, 30, 8);
    fixed->SetCaption("CHOISISSEZ");
    fixed->SetAutoSize(false);
    auto* edit = Put<TEdit>(&form, &form, 10, 150, 120, 24);
    edit->Font().Assign(
        MakeFont({.Name = "Arial", .Height = -16, .Style = fsBold, .Color = clBlue}));

    const QSize fit = TextSize(big, "CHOISISSEZ");
    EXPECT_EQ(QSize(read->Width(), read->Height()), fit) << "read while hidden";
    EXPECT_NE(fit, TextSize(plain, "CHOISISSEZ"));

    form.Show();
    EXPECT_EQ(shownOnly->geometry(), QRect(QPoint(10, 50), fit)) << "never read, then shown";
    EXPECT_EQ(read->geometry(), QRect(QPoint(10, 10), fit));
    EXPECT_EQ(given->geometry(), QRect(10, 90, 50, 12));
    EXPECT_EQ(fixed->geometry(), QRect(10, 120, 30, 8));
    const QFont lineFont = edit->LineEdit()->font();
    EXPECT_EQ(lineFont.pixelSize(), 16);
    EXPECT_TRUE(lineFont.bold());
    EXPECT_EQ(lineFont.family(), edit->Font().ToQFont().family());
    EXPECT_EQ(edit->LineEdit()->palette().color(QPalette::Text), ToQColor(clBlue));

    // Shown, a control follows each change at once.
    read->SetCaption("CHOISISSEZ 8 LETTRES");
    EXPECT_EQ(read->geometry().size(), TextSize(big, "CHOISISSEZ 8 LETTRES"));
    edit->Font().Assign(plain);
    EXPECT_EQ(edit->LineEdit()->font().pixelSize(), 13);
}

// Visibility is one property, whichever side sets it: Qt's show() and hide()
// keep the control's Visible, and what hangs on it (the aligned siblings, a
// form's events) follows as it does for Visible itself.
TEST(Visibility, QtsShowAndHideAndTheVisiblePropertyAgree) {
    TForm form(nullptr);
    form.SetClientSize(200, 100);
    auto* top = Put<TPanel>(&form, &form, 0, 0, 200, 20);
    top->SetAlign(alTop);
    auto* below = Put<TPanel>(&form, &form, 0, 0, 200, 30);
    below->SetAlign(alTop);
    form.Show();
    ASSERT_EQ(below->Top(), 20);

    const struct {
        const char* how;
        void (*set)(TControl*);
        bool visible;
    } steps[] = {
        {"Qt's hide()", [](TControl* c) { c->hide(); }, false},
        {"Qt's show()", [](TControl* c) { c->show(); }, true},
        {"setVisible(false) on the widget",
         [](TControl* c) { static_cast<QWidget*>(c)->setVisible(false); }, false},
        {"Visible true", [](TControl* c) { c->SetVisible(true); }, true},
        {"Hide()", [](TControl* c) { c->Hide(); }, false},
        {"Show()", [](TControl* c) { c->Show(); }, true},
    };
    for (const auto& s : steps) {
        s.set(top);
        EXPECT_EQ(top->Visible(), s.visible) << s.how;
        EXPECT_EQ(top->isHidden(), !s.visible) << s.how;
        EXPECT_EQ(below->Top(), s.visible ? 20 : 0) << s.how;
    }

    // Hidden by Qt before it has a parent, a control stays hidden once
    // placed, and is never a window of its own meanwhile.
    auto* loose = new TLabel(&form);
    loose->hide();
    EXPECT_FALSE(loose->Visible());
    loose->show();
    EXPECT_TRUE(loose->Visible());
    loose->hide();
    loose->SetParent(&form);
    EXPECT_TRUE(loose->isHidden());
    loose->show();
    EXPECT_TRUE(loose->isVisible());

    // A form shown or hidden by Qt raises its events as Show and Close do.
    TForm dialog(nullptr);
    QStringList events;
    dialog.OnShow = [&](TObject*) { events << "show"; };
    dialog.OnHide = [&](TObject*) { events << "hide"; };
    dialog.show();
    EXPECT_TRUE(dialog.Visible());
    dialog.hide();
    EXPECT_FALSE(dialog.Visible());
    dialog.Show();
    dialog.Close();
    EXPECT_EQ(events.join(", "), "show, hide, show, hide");
}

// An edit's text is its line editor's: what the player types, what Qt's own
// editing does and what the program writes are the one text.
TEST(Edit, KeepsItsTextInItsLineEditorAlone) {
    TForm form(nullptr);
    auto* edit = Put<TEdit>(&form, &form, 10, 10, 120, 24);
    QStringList changes;
    edit->OnChange = [&](TObject*) { changes << edit->Text(); };
    form.Show();

    edit->SetText("CHAT");
    EXPECT_EQ(edit->LineEdit()->text(), "CHAT");
    edit->SetFocus();
    QTest::keyClicks(edit->LineEdit(), "ON");
    EXPECT_EQ(edit->Text(), "CHATON");
    QTest::keyClick(edit->LineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(edit->Caption(), "CHATO");
    edit->LineEdit()->setText("RIEN");
    EXPECT_EQ(edit->Text(), "RIEN");
    EXPECT_EQ(edit->accessibleName(), "RIEN") << "the name follows the text";
    edit->SetText("RIEN"); // the same text: no change
    edit->Clear();
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(changes.join(","), "CHAT,CHATO,CHATON,CHATO,RIEN,");
}

// A shortcut is spelt as a virtual key and the modifiers held; Qt is given
// the keys it stands for.
TEST(ShortCuts, StandForTheKeysQtKnowsAndRunTheirHandler) {
    // Each key's sequences, and its one name for assistive technologies.
    const struct {
        TShortCut key;
        const char* names;
        const char* text;
    } cases[] = {
        {ShortCut('V', 0), "V", "V"},
        {ShortCut('N', ssAlt), "Alt+N", "Alt+N"},
        {ShortCut('Q', ssCtrl), "Ctrl+Q", "Ctrl+Q"},
        {ShortCut('7', ssShift), "Shift+7", "Shift+7"},
        {ShortCut(VK_F1, 0), "F1", "F1"},
        {ShortCut(VK_F10, ssShift), "Shift+F10", "Shift+F10"},
        {ShortCut(VK_APPS, 0), "Menu", "Menu"},
        {ShortCut(VK_ESCAPE, 0), "Esc", "Esc"},
        // The keypad's Enter too; named by the main one.
        {ShortCut(VK_RETURN, 0), "Return, Enter", "Return"},
        {ShortCut(VK_LEFT, ssShift), "Shift+Left", "Shift+Left"},
        {ShortCut(0x07, 0), "", ""}, // no key Qt knows
    };
    for (const auto& c : cases) {
        QStringList names;
        for (const QKeySequence& k : KeySequencesOf(c.key))
            names << k.toString(QKeySequence::PortableText);
        EXPECT_EQ(names.join(", "), c.names) << c.names;
        EXPECT_EQ(ShortCutToText(c.key), c.text) << c.names;
    }

    TForm form(nullptr);
    form.SetClientSize(100, 100);
    int runs = 0;
    RunOnKeys(&form, {ShortCut(VK_ESCAPE, 0), ShortCut('X', ssAlt)}, [&] { ++runs; });
    form.Show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_Escape);
    QTest::keyClick(&form, Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(&form, Qt::Key_X);
    EXPECT_EQ(runs, 2);
}

// A control that takes plain keys gets the letters and arrows typed while it
// has the focus, before the window's shortcuts on the same keys; a key with
// Alt stays the shortcut's. Without it, the shortcut wins.
TEST(Keys, AControlThatTakesPlainKeysGetsThemBeforeTheWindowsShortcuts) {
    for (bool takes : {true, false}) {
        TForm form(nullptr);
        form.SetClientSize(200, 100);
        auto* button = Put<TPanel>(&form, &form, 100, 10, 80, 30);
        int clicks = 0;
        button->OnClick = [&](TObject*) { ++clicks; };
        ClickOnKeys(button, {ShortCut('V', 0), ShortCut('V', ssAlt), ShortCut(VK_LEFT, 0)});
        auto* pad = Put<TCustomControl>(&form, &form, 10, 10, 50, 50);
        pad->SetTabStop(true);
        pad->SetTakesPlainKeys(takes);
        KeyCounts onPad;
        onPad.Watch(pad);
        form.Show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        pad->SetFocus();
        QTest::keyClick(pad, Qt::Key_V);
        QTest::keyClick(pad, Qt::Key_Left);
        QTest::keyClick(pad, Qt::Key_V, Qt::AltModifier);
        EXPECT_EQ(onPad.pressed, takes ? "v" : "") << takes;
        EXPECT_EQ(clicks, takes ? 1 : 3) << takes;
    }
}

// A label that Tab reaches takes the keyboard from Tab and never from a
// click; its keys reach KeyDown as virtual keys, and what it leaves travels
// on to the form, which presses its default button on Enter.
TEST(Keys, ALabelThatTabReachesRaisesKeyDownAndPassesOnWhatItLeaves) {
    TForm form(nullptr);
    form.SetClientSize(300, 120);
    auto* edit = Put<TEdit>(&form, &form, 10, 10, 120, 24);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetBounds(10, 50, 100, 13);
    label->SetCaption("lien");
    EXPECT_FALSE(label->TabStop());
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    label->SetTabStop(true);
    EXPECT_EQ(label->focusPolicy(), Qt::TabFocus);
    auto* ok = Put<TBitBtn>(&form, &form, 10, 80, 75, 25);
    ok->SetDefault(true);
    int okClicks = 0;
    ok->OnClick = [&](TObject*) { ++okClicks; };
    QList<std::pair<unsigned short, TShiftState>> downs;
    // Takes Enter alone; leaves everything else.
    label->OnKeyDown = [&](TObject*, unsigned short& Key, TShiftState Shift) {
        downs << std::pair{Key, Shift};
        if (Key == VK_RETURN && Shift == 0) Key = 0;
    };
    form.Show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    edit->SetFocus();
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(edit->Focused()) << "a click leaves the keyboard where it is";
    QTest::keyClick(edit->LineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(label->hasFocus()) << "Tab reaches the label";

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int down; // -1: no KeyDown
        TShiftState shift;
        int okClicks;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, VK_RETURN, 0, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN, 0, 0},
        {Qt::Key_Return, Qt::ShiftModifier, VK_RETURN, ssShift, 1},
        {Qt::Key_F10, Qt::ShiftModifier, VK_F10, ssShift, 0},
        {Qt::Key_Menu, Qt::NoModifier, VK_APPS, 0, 0},
        {Qt::Key_Space, Qt::ControlModifier, VK_SPACE, ssCtrl, 0},
        {Qt::Key_Z, Qt::AltModifier, 'Z', ssAlt, 0},
        // The logo key's and a key without a virtual key are the desktop's.
        {Qt::Key_Return, Qt::MetaModifier, -1, 0, 1},
        {Qt::Key_Launch0, Qt::NoModifier, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.mods);
        downs.clear();
        okClicks = 0;
        QTest::keyClick(label, c.key, c.mods);
        if (c.down < 0) {
            EXPECT_TRUE(downs.isEmpty());
        } else {
            ASSERT_EQ(downs.size(), 1);
            EXPECT_EQ(downs[0].first, c.down);
            EXPECT_EQ(downs[0].second, c.shift);
        }
        EXPECT_EQ(okClicks, c.okClicks);
        EXPECT_TRUE(label->hasFocus());
    }

    // Where a point of the label lies on the screen: under its text.
    EXPECT_EQ(label->ClientToScreen(QPoint(0, label->Height())),
              form.ClientToScreen(QPoint(10, 50 + label->Height())));
}

// A cursor from bitmap bits: rows of whole bytes, lowest bit leftmost; black
// where the bits and the mask are set, white where only the mask is, clear
// elsewhere, with its hot spot.
TEST(Cursors, FromBitmapBitsAreBlackWhiteAndClearWithTheirHotSpot) {
    // Ten pixels wide: two bytes a row, the second one's last six bits unused.
    const unsigned char bits[] = {0x01, 0x02, 0xff, 0xff};
    const unsigned char mask[] = {0xff, 0x03, 0x00, 0xfc};
    const QCursor cursor = CreateCursorFromBits(
        {.Width = 10, .Height = 2, .Bits = bits, .Mask = mask, .HotX = 9, .HotY = 1});
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(9, 1));
    const QPixmap pixmap = cursor.pixmap();
    ASSERT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(10, 2));
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal r = pixmap.devicePixelRatio();
    QString rows;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 10; ++x) {
            const QRgb p = image.pixel(qRound(x * r), qRound(y * r));
            rows += qAlpha(p) == 0 ? '.' : p == 0xff000000u ? 'B' : p == 0xffffffffu ? 'w' : '?';
        }
        rows += '/';
    }
    EXPECT_EQ(rows, "BwwwwwwwwB/........../");

    // Nothing to draw: the ordinary arrow.
    EXPECT_EQ(CreateCursorFromBits({}).shape(), Qt::ArrowCursor);
}

namespace {
struct SeeThrough : TGraphicControl {
    using TGraphicControl::CanCopyParent;
    using TGraphicControl::KeepParentCopy;
    using TGraphicControl::KeepsParentCopy;
    using TGraphicControl::SetOpaque;
    using TGraphicControl::TGraphicControl;
    void Paint() override {
        if (KeepsParentCopy()) DrawParentCopy();
    }
};
} // namespace

// A windowless control that keeps a copy of its parent shows the parent as
// it is now, repainting alone; it cannot keep one under a sibling.
TEST(SeeThroughControl, ShowsItsParentAsItIsNowAndNeverUnderASibling) {
    TForm form(nullptr);
    form.SetClientSize(200, 100);
    auto* panel = Put<TPanel>(&form, &form, 0, 0, 200, 100);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clRed);
    auto* see = Put<SeeThrough>(&form, panel, 10, 10, 40, 20);
    ASSERT_TRUE(see->CanCopyParent());
    see->KeepParentCopy(true);
    see->SetOpaque(true);
    form.Show();
    auto pixel = [&] { return form.grab().toImage().pixelColor(20, 20); };
    EXPECT_EQ(pixel(), ToQColor(clRed));
    panel->SetColor(clBlue);
    EXPECT_EQ(pixel(), ToQColor(clBlue)) << "the copy follows the parent's paint";

    auto* over = Put<TPanel>(&form, panel, 30, 15, 40, 20);
    EXPECT_FALSE(see->CanCopyParent());
    over->Hide();
    EXPECT_TRUE(see->CanCopyParent());
    see->KeepParentCopy(false);
    EXPECT_FALSE(see->KeepsParentCopy());
}
