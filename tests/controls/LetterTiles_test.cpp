// The letter tiles: sizes, the current tile, the keys, the mouse, the two
// looks and the caret on the current tile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QShortcut>
#include <QTest>

#include "controls/LetterTiles.h"
#include "platform/components/Caret.h"
#include "platform/components/Forms.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

// A window holding the tiles under test and a second control to move the
// focus to.
struct Host {
    // Declared first because members are initialised in declaration order and both controls below
    // take its address. Host has no destructor of its own and never deletes the two pointers.
    TForm form{nullptr};
    TLetterTiles* tiles = new TLetterTiles(&form);
    TLetterTiles* other = new TLetterTiles(&form);

    explicit Host(const QString& text = QString(), int index = 0) {
        form.SetBounds(0, 0, 320, 80);
        tiles->SetParent(&form);
        tiles->SetLeft(10);
        tiles->SetTop(10);
        other->SetParent(&form);
        other->SetTop(50);
        // With automatic size on, a control without text is 0 pixels wide; two letters make this
        // one 50 wide.
        other->SetText("ZZ");
        tiles->SetText(text);
        // The index has to follow the text: while the text is empty any index is stored as -1, and
        // a later SetText keeps that -1. A Host built without arguments therefore starts with no
        // current tile, although 0 is passed here.
        tiles->SetTileIndex(index);
    }

    void Show() {
        form.Show();
        Pump();
    }

    // Offscreen the window must be shown and activated before it takes focus.
    bool Focus(TWinControl* c) {
        Show();
        form.activateWindow();
        c->SetFocus();
        // The comma expression runs Pump only once the focus has arrived and keeps the result
        // true; when the wait fails, Pump is skipped and false is returned.
        return WaitFor([c] { return c->hasFocus(); }) && (Pump(), true);
    }

    QImage Look() {
        // Pending events are handled before the grab, so the picture shows the state after the
        // latest focus or property change.
        Pump();
        return tiles->grab().toImage();
    }
};

TColor At(const QImage& img, int x, int y) {
    // QColor built from a QRgb ignores the alpha and is opaque, so only red, green and blue take
    // part in the comparisons.
    return FromQColor(QColor(img.pixel(x, y)));
}

// Types a sequence of keys: letters as text, the rest as key codes.
void Type(QWidget* w, const QString& text) {
    // Each character is a full press and release. toLatin1 gives 0 for anything outside Latin-1,
    // so callers pass plain ASCII; the accented letters are sent as hand-built events instead.
    for (QChar c : text)
        QTest::keyClick(w, c.toLatin1());
}

} // namespace

TEST(LetterTiles, StartsWithItsDefaults) {
    TLetterTiles t(nullptr);
    EXPECT_TRUE(t.AutoSize());
    EXPECT_EQ(t.TileSize(), 25);
    // The initial 0 stands even without text. Assigning 0 explicitly to an empty control gives -1
    // instead, as the next test checks.
    EXPECT_EQ(t.TileIndex(), 0);
    EXPECT_TRUE(t.Text().isEmpty());
    EXPECT_EQ(t.Color(), clBtnFace);
    EXPECT_FALSE(t.ParentColor());
    EXPECT_FALSE(t.ParentFont());
    EXPECT_EQ(t.Font().Name(), "Arial");
    EXPECT_EQ(t.Font().Style(), TFontStyles(fsBold));
    EXPECT_TRUE(t.TabStop());
    EXPECT_EQ(t.Cursor(), crIBeam);
    // The design's 25 × 25 is overridden by the automatic size of no text.
    EXPECT_EQ(t.Width(), 0);
    EXPECT_EQ(t.Height(), 25);
}

TEST(LetterTiles, EmptyTextHasNoCurrentTileAndIgnoresKeys) {
    Host h;
    // Below, at and above zero: with no tiles there is no valid index, so each of them must end as
    // -1.
    for (int v : {0, 3, -1}) {
        h.tiles->SetTileIndex(v);
        EXPECT_EQ(h.tiles->TileIndex(), -1) << v;
    }
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete,
                    Qt::Key_Backspace, Qt::Key_A, Qt::Key_Space}) {
        QTest::keyClick(h.tiles, Qt::Key(key));
        EXPECT_EQ(h.tiles->TileIndex(), -1) << key;
        EXPECT_TRUE(h.tiles->Text().isEmpty()) << key;
    }
    EXPECT_EQ(h.tiles->Width(), 0);
    EXPECT_EQ(h.tiles->Height(), 25);
}

TEST(LetterTiles, SizeFollowsTextAndTileSizeWhileAutoSizeIsOn) {
    Host h("RESULTAT");
    // Eight letters of 25 pixels make 200; after SetTileSize(30) they make 240, and the position
    // stays at 10, 10.
    EXPECT_EQ(h.tiles->BoundsRect(), QRect(10, 10, 200, 25));

    h.tiles->SetTileSize(30);
    EXPECT_EQ(h.tiles->BoundsRect(), QRect(10, 10, 240, 30));

    h.tiles->SetAutoSize(false);
    h.tiles->SetBounds(5, 6, 300, 40);
    EXPECT_EQ(h.tiles->BoundsRect(), QRect(5, 6, 300, 40));
    // With automatic size off, a text change must leave the assigned bounds alone.
    h.tiles->SetText("AB");
    EXPECT_EQ(h.tiles->BoundsRect(), QRect(5, 6, 300, 40));

    // Switching it on again resizes at once, without waiting for a change of text: two letters of
    // 30 pixels give 60 × 30 at the unchanged position. The width of 500 assigned next is
    // overruled in the same way.
    h.tiles->SetAutoSize(true);
    EXPECT_EQ(h.tiles->BoundsRect(), QRect(5, 6, 60, 30));
    h.tiles->SetWidth(500);
    EXPECT_EQ(h.tiles->Width(), 60);
}

TEST(LetterTiles, TileSizeNeverGoesBelowFour) {
    TLetterTiles t(nullptr);
    struct Case {
        int assigned, stored;
    } cases[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {-7, 4}, {4, 4}, {9, 9}};
    for (const Case& c : cases) {
        t.SetTileSize(c.assigned);
        EXPECT_EQ(t.TileSize(), c.stored) << c.assigned;
        // The automatic height has to use the stored value and not the assigned one: assigning 2
        // gives a height of 4.
        EXPECT_EQ(t.Height(), c.stored) << c.assigned;
    }
}

TEST(LetterTiles, TextChangesPullTheIndexBackButKeepAStoredMinusOne) {
    Host h("RESULTAT", 5);
    // Index 5 lies past the end of three letters and is pulled back to the last tile, 2. The
    // longer text that follows does not bring the 5 back.
    h.tiles->SetText("ABC");
    EXPECT_EQ(h.tiles->TileIndex(), 2);
    EXPECT_EQ(h.tiles->Width(), 75);
    h.tiles->SetText("ABCDEFG");
    EXPECT_EQ(h.tiles->TileIndex(), 2);
    h.tiles->SetText("");
    EXPECT_EQ(h.tiles->TileIndex(), -1);
    // New text does not select a tile by itself: once the index is -1 it stays so until a move
    // key, a click or an assignment changes it.
    h.tiles->SetText("XY");
    EXPECT_EQ(h.tiles->TileIndex(), -1);
    EXPECT_EQ(h.tiles->accessibleName(), "XY");
}

TEST(LetterTiles, WithoutCurrentTileLettersAreIgnoredButMovesSelect) {
    struct Case {
        Qt::Key key;
        int index;
    } cases[] = {{Qt::Key_Left, 0}, {Qt::Key_Right, 0}, {Qt::Key_Home, 0}, {Qt::Key_End, 7}};
    for (const Case& c : cases) {
        // The design assigns the index before the text: the -1 stays.
        TLetterTiles t(nullptr);
        t.SetTileIndex(-1);
        t.SetText("RESULTAT");
        ASSERT_EQ(t.TileIndex(), -1);
        // All four keys act on the current tile, so with index -1 they must change neither the
        // text nor, as the move below relies on, the starting point.
        for (Qt::Key k : {Qt::Key_A, Qt::Key_Space, Qt::Key_Delete, Qt::Key_Backspace})
            QTest::keyClick(&t, k);
        EXPECT_EQ(t.Text(), "RESULTAT");
        QTest::keyClick(&t, c.key);
        EXPECT_EQ(t.TileIndex(), c.index) << c.key;
        // Typing after the move proves that the index is usable, not merely reported: the letter
        // must land on the tile just selected, such as tile 7 after End.
        QTest::keyClick(&t, Qt::Key_Z);
        EXPECT_EQ(t.Text().at(c.index), u'Z') << c.key;
    }
}

// Letters are stored as capitals, and the index advances by one until it reaches the last tile.
// Typing "abcd" from index 0 of "XYZ" fills tiles 0, 1 and 2 with A, B and C; the index stays at
// 2, so D replaces C and the result is "ABD".
TEST(LetterTiles, TypedLettersOverwriteAndAdvance) {
    struct Case {
        const char* text;
        int index;
        const char* typed;
        const char* result;
        int after;
    } cases[] = {
        {"XYZ", 0, "ab", "ABZ", 2},
        {"XYZ", 0, "abcd", "ABD", 2}, // the last tile keeps being overwritten
        {"XYZ", 1, " ", "X Z", 2},
        {"XYZ", 0, "1.-_@[`{", "XYZ", 0}, // digits, punctuation and neighbours of the letters
        {"XYZ", 0, "Q", "QYZ", 1},
    };
    for (const Case& c : cases) {
        TLetterTiles t(nullptr);
        t.SetText(c.text);
        t.SetTileIndex(c.index);
        Type(&t, c.typed);
        EXPECT_EQ(t.Text(), c.result) << c.typed;
        EXPECT_EQ(t.TileIndex(), c.after) << c.typed;
        EXPECT_EQ(t.accessibleName(), c.result) << c.typed;
    }
    // Accented letters arrive as text of their own.
    TLetterTiles t(nullptr);
    t.SetText("XYZ");
    for (const char16_t* s : {u"é", u"à", u"Ç", u"ß"}) {
        // The key code is 0, so the control can judge the character by the event's text alone.
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf16(s));
        // sendEvent delivers synchronously and does not take ownership, which is what allows the
        // event to live on the stack.
        QApplication::sendEvent(&t, &e);
    }
    EXPECT_EQ(t.Text(), "XYZ");
    EXPECT_EQ(t.TileIndex(), 0);
}

// Both keys write a space in the current tile, so the text keeps its length and no letter shifts.
// They differ in the index: on tile 2 of "ABCD" both give "AB D", but Backspace then steps back to
// 1, stopping at 0, while Delete stays on 2.
TEST(LetterTiles, BackspaceAndDeleteBlankTheCurrentTile) {
    struct Case {
        Qt::Key key;
        int index;
        const char* result;
        int after;
    } cases[] = {
        {Qt::Key_Backspace, 2, "AB D", 1}, {Qt::Key_Backspace, 0, " BCD", 0},
        {Qt::Key_Backspace, 3, "ABC ", 2}, {Qt::Key_Delete, 2, "AB D", 2},
        {Qt::Key_Delete, 0, " BCD", 0},    {Qt::Key_Delete, 3, "ABC ", 3},
    };
    for (const Case& c : cases) {
        TLetterTiles t(nullptr);
        t.SetText("ABCD");
        t.SetTileIndex(c.index);
        QTest::keyClick(&t, c.key);
        EXPECT_EQ(t.Text(), c.result) << c.key << " on " << c.index;
        EXPECT_EQ(t.TileIndex(), c.after) << c.key << " on " << c.index;
    }
}

// The jump needs Control as the sole modifier. From tile 2, Ctrl+Left goes to 0, while
// Ctrl+Shift+Left and Ctrl+Alt+Left move a single step to 1. Moves stop at either end instead of
// wrapping round, and Up does nothing.
TEST(LetterTiles, ArrowsMoveWithinTheTilesAndCtrlAloneJumps) {
    struct Case {
        int index;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int after;
    } cases[] = {
        {2, Qt::Key_Left, Qt::ControlModifier, 0},
        {2, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {2, Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, 1},
        {2, Qt::Key_Left, Qt::ShiftModifier, 1},
        {2, Qt::Key_Left, Qt::NoModifier, 1},
        {0, Qt::Key_Left, Qt::NoModifier, 0},
        {1, Qt::Key_Right, Qt::ControlModifier, 3},
        {1, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {1, Qt::Key_Right, Qt::NoModifier, 2},
        {3, Qt::Key_Right, Qt::NoModifier, 3},
        {2, Qt::Key_Home, Qt::NoModifier, 0},
        {1, Qt::Key_End, Qt::NoModifier, 3},
        {1, Qt::Key_Up, Qt::NoModifier, 1},
    };
    for (const Case& c : cases) {
        TLetterTiles t(nullptr);
        t.SetText("ABCD");
        t.SetTileIndex(c.index);
        QTest::keyClick(&t, c.key, c.mods);
        EXPECT_EQ(t.TileIndex(), c.after)
            << c.key << " mods " << int(c.mods) << " from " << c.index;
        EXPECT_EQ(t.Text(), "ABCD");
    }
}

TEST(LetterTiles, TileAtPointTestsTheTiles) {
    TLetterTiles t(nullptr);
    t.SetText("ABCD");
    // The control is made larger than its four tiles, which cover 100 × 25, so that points can lie
    // inside the control and yet on no tile.
    t.SetAutoSize(false);
    t.SetBounds(0, 0, 150, 40);
    // Tiles include their left edge but not their right: x = 24 is tile 0 and x = 25 is tile 1.
    // The point at x = -1 matters because integer division truncates toward zero: -1 / 25 is 0, so
    // a division without a range check would report tile 0.
    struct Case {
        int x, y, tile;
    } cases[] = {{0, 0, 0},     {24, 24, 0},  {25, 0, 1}, {99, 12, 3},
                 {100, 12, -1}, {10, 25, -1}, {-1, 5, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(t.TileAtPoint(c.x, c.y), c.tile) << c.x << "," << c.y;
}

TEST(LetterTiles, AnyButtonSelectsTheTileAndTakesTheFocus) {
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        Host h("RESULTAT", 0);
        int downs = 0;
        h.tiles->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
        // The focus starts on the other control, so the later check can only succeed if the press
        // moved it.
        ASSERT_TRUE(h.Focus(h.other));
        // The point is x = 87, the middle of tile 3, which spans 75 to 99.
        QTest::mousePress(h.tiles, b, Qt::NoModifier, QPoint(3 * 25 + 12, 12));
        EXPECT_EQ(h.tiles->TileIndex(), 3) << b;
        EXPECT_TRUE(WaitFor([&] { return h.tiles->hasFocus(); })) << b;
        EXPECT_EQ(downs, 1) << b;
        QTest::mouseRelease(h.tiles, b, Qt::NoModifier, QPoint(3 * 25 + 12, 12));
    }
    // Outside every tile: the index stays, the focus is taken all the same.
    Host h("AB", 1);
    h.tiles->SetAutoSize(false);
    // Two tiles cover 50 pixels of the 200, so the press at x = 150 hits the control beyond its
    // last tile.
    h.tiles->SetWidth(200);
    ASSERT_TRUE(h.Focus(h.other));
    QTest::mousePress(h.tiles, Qt::RightButton, Qt::NoModifier, QPoint(150, 12));
    EXPECT_EQ(h.tiles->TileIndex(), 1);
    EXPECT_TRUE(WaitFor([&] { return h.tiles->hasFocus(); }));
    QTest::mouseRelease(h.tiles, Qt::RightButton, Qt::NoModifier, QPoint(150, 12));
}

TEST(LetterTiles, LettersAreDrawnWithTheControlHeightLessSix) {
    Host h("AB");
    h.tiles->Font().SetHeight(-40);
    // The picture is not used: the call is there to make the control paint, after which the font
    // height is expected to be 25 - 6 = 19, whatever was assigned before. The second round gives
    // 40 - 6 = 34, although the tile size is still 25.
    h.Look();
    EXPECT_EQ(h.tiles->Font().Height(), 19);
    h.tiles->SetAutoSize(false);
    h.tiles->SetHeight(40);
    h.tiles->Font().SetHeight(7);
    h.Look();
    EXPECT_EQ(h.tiles->Font().Height(), 34);
}

TEST(LetterTiles, UnfocusedTilesAreRaisedButtonsWithCentredLetters) {
    Host h("RESULTAT", 2);
    h.tiles->SetColor(16777088);
    h.tiles->Font().SetColor(clNavy);
    ASSERT_TRUE(h.Focus(h.other));
    QImage img = h.Look();
    ASSERT_EQ(img.size(), QSize(200, 25));
    for (int i = 0; i < 8; ++i) {
        int l = i * 25;
        EXPECT_EQ(At(img, l + 1, 1), 16777088) << i;   // face
        EXPECT_EQ(At(img, l + 23, 23), 16777088) << i; // face
        EXPECT_EQ(At(img, l + 8, 0), clWhite) << i;    // top edge
        EXPECT_EQ(At(img, l, 8), clWhite) << i;        // left edge
        EXPECT_EQ(At(img, l + 8, 24), clGray) << i;    // bottom edge
        EXPECT_EQ(At(img, l + 24, 8), clGray) << i;    // right edge
        // The letter's ink lies in the middle: equal margins within a pixel.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 1; y < 24; ++y)
            for (int x = 1; x < 24; ++x)
                if (At(img, l + x, y) != 16777088) {
                    minX = qMin(minX, x), maxX = qMax(maxX, x);
                    minY = qMin(minY, y), maxY = qMax(maxY, y);
                }
        // maxX keeps its starting value of -1 if no pixel differs from the face colour, so this
        // catches a blank tile before the margins are computed from meaningless limits.
        ASSERT_GE(maxX, 0) << "no letter on tile " << i;
        // The inside of a tile runs from 1 to 23. Shifting the ink by one pixel widens one margin
        // and narrows the other, changing their difference by two; hence the limit of 2 for an
        // offset of one pixel.
        EXPECT_LE(std::abs((minX - 1) - (23 - maxX)), 2) << i;
        EXPECT_GE(maxY - minY, 10) << i; // capitals of a 19-pixel cell
    }
}

TEST(LetterTiles, FocusedTilesAreFlatCellsWithTheCurrentOneHighlighted) {
    // A blink time of 0 keeps the caret steadily visible, so the pixels under it do not depend on
    // when the picture is taken. The setting belongs to no single control, so the test ends by
    // setting -1.
    SetCaretBlinkTime(0);
    Host h("ABC", 1);
    ASSERT_TRUE(h.Focus(h.tiles));
    QImage img = h.Look();
    // The second colour is the first with each channel subtracted from 255: 0, 0, 128 becomes 255,
    // 255, 127.
    const TColor navy = RGB(0, 0, 128), inverted = RGB(255, 255, 127);
    struct Probe {
        int x, y;
        TColor colour;
    } probes[] = {
        {1, 12, clWhite}, // other tile: window colour
        {2, 2, clWhite},  // no caret there
        {5, 0, clBlack},  // edges in window text colour
        {0, 5, clBlack},         {5, 24, clBlack},
        {24, 5, clBlack},        {26, 12, navy}, // current tile: highlight, outside the caret
        {48, 20, navy},          {25 + 3, 3, inverted}, // the caret inverts the inside
        {25 + 21, 21, inverted}, {25 + 5, 0, clBlack},
        {25 + 24, 5, clBlack},   {51, 12, clWhite},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(At(img, p.x, p.y), p.colour) << p.x << "," << p.y;
    // The focus rectangle is dotted along the ring two pixels in: under the
    // caret its dots show as the face's own colour again.
    int dots = 0;
    // Tile 1 spans 25 to 49, so two pixels in is 27 to 47. Each match adds 1; strictly alternating
    // dots over these 21 pixels would give 10 or 11, and the limit of 8 leaves some slack.
    for (int x = 27; x < 48; ++x)
        dots += At(img, x, 2) == navy;
    EXPECT_GE(dots, 8);

    // Losing the focus brings the raised look back.
    ASSERT_TRUE(h.Focus(h.other));
    img = h.Look();
    EXPECT_EQ(At(img, 26, 12), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(img, 30, 0), clWhite);
    EXPECT_EQ(At(img, 30, 24), clGray);
    // This pixel was inverted by the caret above; the plain face colour shows that the caret went
    // away with the focus.
    EXPECT_EQ(At(img, 28, 3), ColorToRGB(clBtnFace));
    SetCaretBlinkTime(-1);
}

TEST(LetterTiles, TheCaretSitsInTheCurrentTileOnlyWhileFocused) {
    SetCaretBlinkTime(0);
    Host h("RESULTAT", 2);
    ASSERT_TRUE(h.Focus(h.other));
    EXPECT_NE(CaretOwner(), h.tiles);
    ASSERT_TRUE(h.Focus(h.tiles));
    EXPECT_EQ(CaretOwner(), h.tiles);
    // The rectangle is relative to the control, not the form: tile 2 starts at 2 × 25 = 50, the
    // caret begins two pixels in, at 52, and its side is 25 - 4 = 21.
    EXPECT_EQ(CaretRect(), QRect(52, 2, 21, 21));
    EXPECT_TRUE(CaretOnScreen());

    QTest::keyClick(h.tiles, Qt::Key_Right);
    Pump();
    EXPECT_EQ(CaretRect(), QRect(77, 2, 21, 21));
    EXPECT_TRUE(h.tiles->hasFocus()); // the arrows never move the focus away

    h.tiles->SetTileSize(30);
    Pump();
    // The current tile is now 3, so the larger size gives 3 × 30 + 2 = 92 and a side of 30 - 4 =
    // 26. The caret has to be rebuilt here, not just moved.
    EXPECT_EQ(CaretRect(), QRect(92, 2, 26, 26));
    EXPECT_TRUE(CaretOnScreen());

    ASSERT_TRUE(h.Focus(h.other));
    EXPECT_NE(CaretOwner(), h.tiles);
    ASSERT_TRUE(h.Focus(h.tiles));
    EXPECT_EQ(CaretOwner(), h.tiles);
    h.form.Hide();
    Pump();
    // Several outcomes are accepted after hiding: no caret at all, a caret owned by another
    // control, or one that is not shown.
    EXPECT_FALSE(CaretExists() && CaretOwner() == h.tiles && CaretShown());
    SetCaretBlinkTime(-1);
}

TEST(LetterTiles, TheCaretBlinksDespiteTheRepaintsItCauses) {
    SetCaretBlinkTime(40);
    Host h("ABC", 0);
    ASSERT_TRUE(h.Focus(h.tiles));
    int changes = 0;
    bool last = CaretOnScreen();
    EXPECT_TRUE(WaitFor([&] {
        // Both comma-joined expressions belong to the if. Flipping last after each change means
        // the next one counted is the opposite switch, so four changes are two full cycles of the
        // blink.
        if (CaretOnScreen() != last) ++changes, last = !last;
        return changes >= 4;
    }));
    // Stopping the blinking must leave the caret visible, whichever phase it was in.
    SetCaretBlinkTime(0);
    Pump();
    EXPECT_TRUE(CaretOnScreen());
    SetCaretBlinkTime(-1);
}

namespace {

// Collects the regions painted on a widget.
struct PaintRecorder : QObject {
    QWidget* w;
    QRegion painted;
    int paints = 0;
    explicit PaintRecorder(QWidget* w) : w(w) { w->installEventFilter(this); }
    ~PaintRecorder() override { w->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        // Returning false passes the event on, so the widget still paints normally while being
        // recorded.
        return false;
    }
};

} // namespace

TEST(LetterTiles, ATypedLetterRepaintsOnlyItsTiles) {
    Host h("XYZ", 0);
    ASSERT_TRUE(h.Focus(h.other));
    // Paints still due from showing the window and moving the focus are used up before the
    // recorder is installed; otherwise they would count as caused by the key.
    h.Look();
    PaintRecorder rec(h.tiles);
    QTest::keyClick(h.tiles, Qt::Key_A);
    Pump();
    EXPECT_EQ(h.tiles->Text(), "AYZ");
    EXPECT_FALSE(rec.painted.isEmpty());
    // The letter changes tile 0 and the index moves on to tile 1, so those two may be repainted;
    // tile 2 is involved in neither.
    EXPECT_FALSE(rec.painted.intersects(h.tiles->TileRect(2)))
        << "the untouched tile was repainted";
}

TEST(LetterTiles, AFocusedControlComesToRest) {
    // Every paint creates the caret again: that must not call for a new paint.
    SetCaretBlinkTime(0);
    Host h("XYZ", 1);
    ASSERT_TRUE(h.Focus(h.tiles));
    // The paints that belong to gaining the focus happen here, before recording starts.
    Pump(50);
    PaintRecorder rec(h.tiles);
    // Nothing to wait for: a paint that called for the next would repaint
    // at every pass of the loop, and it is given 200 ms of them.
    Pump(200);
    EXPECT_EQ(rec.paints, 0);
    SetCaretBlinkTime(-1);
}

TEST(LetterTiles, ArrowsAndLettersBeatTheWindowShortcuts) {
    Host h("ABC", 1);
    int fired = 0;
    // Qt first offers a key to the focused widget as a shortcut override, and the window's
    // shortcut fires only if the widget does not accept it. The tiles must therefore claim these
    // keys, or fired would rise.
    for (auto k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Q}) {
        auto* s = new QShortcut(QKeySequence(k), &h.form);
        QObject::connect(s, &QShortcut::activated, [&] { ++fired; });
    }
    ASSERT_TRUE(h.Focus(h.tiles));
    QTest::keyClick(h.tiles, Qt::Key_Left);
    EXPECT_EQ(h.tiles->TileIndex(), 0);
    QTest::keyClick(h.tiles, Qt::Key_Q);
    EXPECT_EQ(h.tiles->Text(), "QBC");
    // The Q typed on tile 0 moved the index to 1, so one step right ends on 2.
    QTest::keyClick(h.tiles, Qt::Key_Right);
    EXPECT_EQ(h.tiles->TileIndex(), 2);
    EXPECT_EQ(fired, 0);
}

TEST(LetterTiles, TheResultTitleAsDesigned) {
    SetCaretBlinkTime(0);
    Host h;
    TLetterTiles* t = h.tiles;
    t->SetBounds(96, 16, 200, 25);
    t->SetCursor(crNo);
    t->SetColor(16777088);
    t->Font().SetColor(clNavy);
    t->Font().SetHeight(19);
    // The index is assigned while the text is still empty, so the -1 survives the SetText that
    // follows.
    t->SetTileIndex(-1);
    t->SetText("RESULTAT");
    EXPECT_EQ(t->TileIndex(), -1);
    EXPECT_EQ(t->BoundsRect(), QRect(96, 16, 200, 25));
    EXPECT_EQ(t->accessibleName(), "RESULTAT");
    EXPECT_EQ(t->cursor().shape(), Qt::ForbiddenCursor);
    // The pictures are saved only if this variable is set; the result of saving is not checked, so
    // it cannot change the outcome of the test.
    QString dir = qEnvironmentVariable("LETTILES_PICTURE_DIR");

    ASSERT_TRUE(h.Focus(h.other));
    QImage img = h.Look();
    EXPECT_EQ(At(img, 1, 1), 16777088);
    if (!dir.isEmpty()) img.save(dir + "/resultat-unfocused.png");

    // Focused with no current tile: flat cells, none highlighted, the caret
    // outside the control.
    ASSERT_TRUE(h.Focus(h.tiles));
    img = h.Look();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(At(img, i * 25 + 1, 1), clWhite) << i;
        EXPECT_EQ(At(img, i * 25 + 3, 3), clWhite) << i;
    }
    // The usual formula applied to index -1 gives -1 × 25 + 2 = -23. With a side of 21 the caret
    // ends at x = -3, entirely left of the control.
    EXPECT_EQ(CaretRect().left(), -23);
    if (!dir.isEmpty()) img.save(dir + "/resultat-focused.png");
    SetCaretBlinkTime(-1);
}
