#include "controls/LetterTiles.h"

#include <QRegion>

#include "platform/components/Caret.h"

namespace {

// Widgets cannot be wider than this; a long text of big tiles stops there.
constexpr qint64 kMaxExtent = QWIDGETSIZE_MAX;

bool Typeable(QChar c) {
    char16_t u = c.unicode();
    return u == u' ' || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

} // namespace

TLetterTiles::TLetterTiles(TComponent* AOwner) : TCustomControl(AOwner) {
    FAutoSize = true;
    FTileSize = 25;
    SetParentColor(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    // The arrows and the typed characters belong to the tiles, not to the
    // shortcuts of the window around them.
    SetTakesPlainKeys(true);
    // The face before the size: a size fits the font to the tiles, which
    // measures the face, and the default face would be measured for nothing.
    Font().SetName("Arial");
    Font().SetStyle(fsBold);
    // With AutoSize on and no text yet these give 0 × 25.
    SetWidth(25);
    SetHeight(25);
    SetTabStop(true);
    SetCursor(crIBeam);
    FTileIndex = 0;
}

TLetterTiles::~TLetterTiles() {
    if (CaretOwner() == this) DestroyCaret();
}

void TLetterTiles::SetAutoSize(bool v) {
    if (v == FAutoSize) return;
    FAutoSize = v;
    if (v) ApplyAutoSize();
}

void TLetterTiles::SetTileIndex(int v) {
    if (v < 0) v = 0;
    if (v > TileCount() - 1) v = TileCount() - 1;
    if (v == FTileIndex) return;
    InvalidateTile(FTileIndex);
    FTileIndex = v;
    InvalidateTile(FTileIndex);
}

void TLetterTiles::SetTileSize(int v) {
    if (v < 4) v = 4;
    if (v == FTileSize) return;
    if (Focused()) HideCaret(this);
    FTileSize = v;
    if (Focused()) ShowTileCaret();
    UpdateFontHeight();
    if (FAutoSize)
        ApplyAutoSize();
    else
        Invalidate();
}

QRect TLetterTiles::TileRect(int i) const {
    return QRect(i * FTileSize, 0, FTileSize, FTileSize);
}

int TLetterTiles::TileAtPoint(int x, int y) const {
    for (int i = TileCount() - 1; i >= 0; --i)
        if (TileRect(i).contains(x, y)) return i;
    return -1;
}

void TLetterTiles::InvalidateTile(int i) {
    InvalidateRect(TileRect(i));
}

void TLetterTiles::SetLetter(int i, QChar c) {
    QString s = Text();
    s[i] = c;
    {
        // Only this tile changes: the full repaint the text change asks for
        // is not needed.
        TRepaintsDropped dropped(this);
        SetText(s);
    }
    InvalidateTile(i);
}

void TLetterTiles::ShowTileCaret() {
    CreateCaret(this, FTileSize - 4, FTileSize - 4);
    ShowCaret(this);
    QRect r = TileRect(FTileIndex);
    SetCaretPos(r.left() + 2, r.top() + 2);
}

void TLetterTiles::ApplyAutoSize() {
    SetBounds(Left(), Top(), Width(), Height());
}

void TLetterTiles::UpdateFontHeight() {
    Font().SetHeight(Height() - 6);
}

void TLetterTiles::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (FAutoSize) {
        AWidth = static_cast<int>(qMin(kMaxExtent, qint64(Text().length()) * FTileSize));
        AHeight = static_cast<int>(qMin(kMaxExtent, qint64(FTileSize)));
    }
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TLetterTiles::BoundsChanged() {
    TCustomControl::BoundsChanged();
    // Keeps the letters fitted at once rather than at the next paint.
    UpdateFontHeight();
}

void TLetterTiles::TextChanged() {
    TCustomControl::TextChanged();
    if (FTileIndex > TileCount() - 1) SetTileIndex(TileCount() - 1);
    if (FAutoSize) ApplyAutoSize();
}

void TLetterTiles::WMSetFocus() {
    TCustomControl::WMSetFocus();
    ShowTileCaret();
    Invalidate();
}

void TLetterTiles::WMKillFocus() {
    TCustomControl::WMKillFocus();
    DestroyCaret();
    Invalidate();
}

void TLetterTiles::KeyDown(unsigned short& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // Ctrl counts only on its own: with Shift or Alt it is an ordinary move.
    bool ctrl = (Shift & (ssShift | ssAlt | ssCtrl)) == ssCtrl;
    int last = TileCount() - 1;
    switch (Key) {
    case VK_LEFT:
        SetTileIndex(ctrl ? 0 : FTileIndex - 1);
        break;
    case VK_RIGHT:
        SetTileIndex(ctrl ? last : FTileIndex + 1);
        break;
    case VK_HOME:
        SetTileIndex(0);
        break;
    case VK_END:
        SetTileIndex(last);
        break;
    case VK_DELETE:
        if (HasTile(FTileIndex)) SetLetter(FTileIndex, QChar(u' '));
        break;
    case VK_BACK:
        if (HasTile(FTileIndex)) {
            SetLetter(FTileIndex, QChar(u' '));
            SetTileIndex(FTileIndex - 1);
        }
        break;
    default:
        break;
    }
}

void TLetterTiles::KeyPress(QChar& Key) {
    if (!Typeable(Key)) return;
    if (Text().isEmpty() || FTileIndex < 0) return;
    if (!HasTile(FTileIndex)) return; // the letter needs a tile to land on
    SetLetter(FTileIndex, Key.toUpper());
    SetTileIndex(FTileIndex + 1);
}

void TLetterTiles::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    int i = TileAtPoint(X, Y);
    if (i >= 0) SetTileIndex(i);
    // Tiles that take no focus (a title) are only looked at.
    if (!Focused() && TabStop()) SetFocus();
}

void TLetterTiles::Paint() {
    if (Focused()) HideCaret(this);
    try {
        UpdateFontHeight();
        Canvas().SetFont(Font());
        // Beyond the tiles (only with AutoSize off) lies the control's colour.
        QRegion rest(ClientRect());
        rest -= QRect(0, 0, static_cast<int>(qMin(kMaxExtent, qint64(Text().length()) * FTileSize)),
                      FTileSize);
        Canvas().Brush.Style = bsSolid;
        Canvas().Brush.Color = Color();
        for (const QRect& r : rest)
            if (Canvas().RectVisible(r)) Canvas().FillRect(r);
        for (int i = 0; i < Text().length(); ++i)
            if (Canvas().RectVisible(TileRect(i))) PaintTile(i);
    } catch (...) {
        if (Focused()) ShowTileCaret();
        throw;
    }
    if (Focused()) ShowTileCaret();
}

void TLetterTiles::PaintTile(int i) {
    bool focused = Focused();
    bool current = focused && i == FTileIndex;
    TColor face = !focused ? Color() : current ? clHighlight : clWindow;
    TColor top = focused ? clWindowText : clBtnHighlight;
    TColor bottom = focused ? clWindowText : clBtnShadow;

    TCanvas& c = Canvas();
    QRect r = TileRect(i);
    c.Brush.Style = bsSolid;
    c.Brush.Color = face;
    c.FillRect(r);
    Frame3D(c, r, top, bottom, 1);

    // Centred with whole-pixel halves, on right and bottom edges that lie
    // just outside the frame's inside.
    QString letter = Text().mid(i, 1);
    int w = c.TextWidth(letter), h = c.TextHeight(letter);
    int left = r.left(), right = r.left() + r.width();
    int topEdge = r.top(), bottomEdge = r.top() + r.height();
    c.TextOut((left + right - w) / 2, (topEdge + bottomEdge - h) / 2, letter);

    if (current) c.DrawFocusRect(r.adjusted(1, 1, -1, -1));
}
