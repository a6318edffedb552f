#pragma once
// TLetterTiles: the text shown as a row of square letter tiles. Unfocused, the
// tiles are raised buttons in the control's colour; focused, they are flat
// framed cells with the current tile highlighted, a focus rectangle and a
// block caret on it. Arrows pick a tile, letters and space overwrite it.
#include "platform/components/Controls.h"

class TLetterTiles : public TCustomControl {
    Q_OBJECT
  public:
    explicit TLetterTiles(TComponent* AOwner);
    ~TLetterTiles() override;

    // The size follows the text: length × TileSize wide, TileSize high.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    // The current tile, 0-based; -1 when there is none.
    int TileIndex() const { return FTileIndex; }
    void SetTileIndex(int v);
    // Edge of a tile in pixels, never below 4.
    int TileSize() const { return FTileSize; }
    void SetTileSize(int v);

    // The rectangle of tile i in client coordinates; tile -1 lies just left
    // of the control.
    QRect TileRect(int i) const;
    // The tile under a client point, the last tile tested first; -1 for none.
    int TileAtPoint(int x, int y) const;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

  protected:
    void Paint() override;
    void TextChanged() override;
    void BoundsChanged() override;
    void WMSetFocus() override;
    void WMKillFocus() override;

  private:
    // One tile for each character of the text.
    int TileCount() const { return static_cast<int>(Text().length()); }
    void InvalidateTile(int i);
    void SetLetter(int i, QChar c);
    void ShowTileCaret();
    void ApplyAutoSize();
    void UpdateFontHeight();
    void PaintTile(int i);
    bool HasTile(int i) const { return i >= 0 && i < Text().length(); }

    bool FAutoSize = true;
    int FTileIndex = 0;
    int FTileSize = 25;
};
