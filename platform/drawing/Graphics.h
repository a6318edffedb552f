#pragma once
// Colours, fonts, pens, brushes, regions and the canvas. The canvas follows
// the old GDI rules on every edge: rectangles leave out their right and
// bottom edges, a line leaves out its last pixel, text is placed by its top.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QStaticText>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

// A colour is 0x00BBGGRR, red in the low byte, or a negative value naming a
// system colour.
using TColor = int32_t;

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clNone = 0x1FFFFFFF, clDefault = 0x20000000;

constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0x80000000u | unsigned(index));
}
constexpr TColor clScrollBar = SystemColor(0), clBackground = SystemColor(1),
                 clActiveCaption = SystemColor(2), clInactiveCaption = SystemColor(3),
                 clMenu = SystemColor(4), clWindow = SystemColor(5), clWindowFrame = SystemColor(6),
                 clMenuText = SystemColor(7), clWindowText = SystemColor(8),
                 clCaptionText = SystemColor(9), clActiveBorder = SystemColor(10),
                 clInactiveBorder = SystemColor(11), clAppWorkSpace = SystemColor(12),
                 clHighlight = SystemColor(13), clHighlightText = SystemColor(14),
                 clBtnFace = SystemColor(15), clBtnShadow = SystemColor(16),
                 clGrayText = SystemColor(17), clBtnText = SystemColor(18),
                 clInactiveCaptionText = SystemColor(19), clBtnHighlight = SystemColor(20),
                 cl3DDkShadow = SystemColor(21), cl3DLight = SystemColor(22),
                 clInfoText = SystemColor(23), clInfoBk = SystemColor(24);

// A system colour replaced by its value in the classic desktop scheme; any
// other colour unchanged (its low three bytes).
TColor ColorToRGB(TColor c);
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);
inline int GetRValue(TColor c) {
    return c & 0xFF;
}
inline int GetGValue(TColor c) {
    return (c >> 8) & 0xFF;
}
inline int GetBValue(TColor c) {
    return (c >> 16) & 0xFF;
}
constexpr TColor RGB(int r, int g, int b) {
    return TColor(r | (g << 8) | (b << 16));
}

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// The installed families that stand in for a face of the design, in the
// order the font asks for them.
QStringList SubstituteFamilies(const QString& name);

class TFont {
  public:
    TFont();
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);

    const QString& Name() const { return FName; }
    void SetName(const QString& n);
    // Negative: the character height in pixels; positive: the cell height.
    int Height() const { return FHeight; }
    void SetHeight(int h);
    // Points at 96 pixels per inch.
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles s);
    TColor Color() const { return FColor; }
    void SetColor(TColor c);

    void Assign(const TFont& other);
    QFont ToQFont() const;
    bool operator==(const TFont& o) const;

    // Told of every change.
    std::function<void()> OnChange;

  private:
    void Changed();
    QString FName = "MS Sans Serif";
    int FHeight = -11;
    TFontStyles FStyle = 0;
    TColor FColor = clWindowText;
};

// A font as a window design gives it: its face, height (negative: the
// character height in pixels), style and colour.
struct TFontDesign {
    QString Name;
    int Height = -11;
    TFontStyles Style = 0;
    TColor Color = clWindowText;
};
TFont MakeFont(const TFontDesign& design);

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode { pmCopy, pmNot, pmXor, pmNotXor, pmBlack, pmWhite };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// A drawing region for hit tests and fills.
class TRegion {
  public:
    TRegion() = default;
    static TRegion Elliptic(int l, int t, int r, int b);
    static TRegion RoundRect(int l, int t, int r, int b, int w, int h);
    // Winding fill: a point inside any loop of the outline is inside.
    static TRegion Polygon(const QPolygon& points);
    static TRegion Rect(int l, int t, int r, int b);

    bool Contains(int x, int y) const { return FRegion.contains(QPoint(x, y)); }
    bool IsEmpty() const { return FRegion.isEmpty(); }
    QRect Bounds() const { return FRegion.boundingRect(); }
    const QRegion& ToQRegion() const { return FRegion; }

  private:
    explicit TRegion(QRegion r) : FRegion(std::move(r)) {}
    QRegion FRegion;
};

class TBitmap;

// A picture as the windows show it: the design's pixels, and versions drawn
// for scaled screens, each made when first asked for. On a screen of scale s
// it is drawn from the version for s, at the design's size, so that its
// edges stay sharp.
class TPicture {
  public:
    using Versions = std::function<QImage(qreal scale)>;
    TPicture() = default;
    // A picture that has only the design's pixels (enlarged on a scaled screen).
    TPicture(const QImage& image) : FImage(image) {} // NOLINT(google-explicit-constructor)
    // versions(s) gives the picture drawn for scale s, one of scales.
    TPicture(const QImage& image, std::vector<qreal> scales, Versions versions);
    bool IsNull() const { return FImage.isNull(); }
    // The design's pixels.
    const QImage& Image() const { return FImage; }
    QSize Size() const { return FImage.size(); }
    // The version for a screen of that scale, its device pixel ratio set: the
    // design's pixels up to 1, the version drawn for that scale, or else the
    // next larger version made smaller.
    QImage ForScale(qreal scale) const;
    // Every version, each with its device pixel ratio, for Qt to take the one
    // its screen needs (a button's glyph, a window's icon).
    QIcon Icon() const;

  private:
    QImage FImage;
    std::vector<qreal> FScales{};
    Versions FVersions;
};

// A version of a picture for a scaled screen, compiled in as XPM data.
struct TPictureVersion {
    double scale;
    const char* const* xpm;
};
// The picture of the XPM data xpm, with its versions for scaled screens, each
// read from its data when first shown.
TPicture XpmPicture(const char* const* xpm, const TPictureVersion* versions, size_t count);
template <size_t N>
TPicture XpmPicture(const char* const* xpm, const TPictureVersion (&versions)[N]) {
    return XpmPicture(xpm, versions, N);
}

class TCanvas {
  public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont& Font() { return FFont; }
    void SetFont(const TFont& f) { FFont.Assign(f); }

    // Drawing is possible only between BeginPaint and EndPaint (a paint of a
    // control, or a bitmap's own surface); otherwise drawing does nothing.
    void BeginPaint(QPainter* painter, const QRegion& updateRegion);
    void EndPaint();
    bool Drawing() const { return FPainter != nullptr; }
    QPainter* Painter() const { return FPainter; }

    void MoveTo(int x, int y) { FPenPos = {x, y}; }
    void LineTo(int x, int y);
    QPoint PenPos() const { return FPenPos; }
    void Rectangle(int l, int t, int r, int b);
    void Rectangle(const QRect& r) { Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }
    // A rectangle whose corners are quarters of a w x h ellipse, outlined and
    // filled as Rectangle, right and bottom edges left out.
    void RoundRect(int l, int t, int r, int b, int w, int h);
    // The same box drawn at the device's resolution: its outline one design
    // pixel wide in the pen's colour round the brush's fill. At scale 1 it is
    // RoundRect's pixels; on a scaled screen its curves are smooth instead of
    // enlarged steps.
    void OutlinedRoundRect(int l, int t, int r, int b, int w, int h);
    // A pointer out of a shape, at the device's resolution: the triangle
    // p1 p2 p3 filled with the brush, its sides p2 p3 and p3 p1 in the pen's
    // colour one design pixel wide, its base p1 p2 in the brush's colour, so
    // that it joins the shape without the shape's outline between them.
    void Pointer(QPoint p1, QPoint p2, QPoint p3);
    void FillRect(const QRect& r);
    // Fills r with a solid brush of the given colour (the brush keeps it).
    void FillRect(const QRect& r, TColor color);
    void FrameRect(const QRect& r);
    void Ellipse(int l, int t, int r, int b);
    // On the ellipse of the box from (X1, Y1) to (X2, Y2), counter-clockwise
    // from the ray through (X3, Y3) to the ray through (X4, Y4), both from
    // the centre of the box; coincident points give the whole ellipse.
    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Polygon(const QPolygon& points);
    void FillRgn(const TRegion& region);
    void DrawFocusRect(const QRect& r);
    // Text with its top-left corner at (x, y), on the brush colour unless the
    // brush is clear.
    void TextOut(int x, int y, const QString& text);
    // As TextOut, clipped to r.
    void TextRect(const QRect& r, int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    QSize TextExtent(const QString& text) const;
    // Word-wrapped text in r, no '&' processing; returns the height used.
    int DrawWrappedText(const QRect& r, const QString& text, Qt::Alignment align);
    // An image with a device pixel ratio is drawn at its size divided by the
    // ratio, its corner on the nearest device pixel: one to one on a screen
    // of that scale.
    void Draw(int x, int y, const QImage& image);
    // The picture's version for the surface's scale.
    void Draw(int x, int y, const TPicture& picture);
    // The scale of the surface drawn on: 1, or the device pixel ratio of a
    // scaled screen or of a bitmap made for one.
    qreal Scale() const;
    void Draw(int x, int y, const TBitmap& bitmap);
    void StretchDraw(const QRect& r, const QImage& image);
    bool RectVisible(const QRect& r) const;
    TColor Pixels(int x, int y) const;

    // The canvas of an image: reads of Pixels come from it.
    void SetImage(QImage* image) { FImage = image; }

  private:
    void ApplyPen(bool forFill) const;
    QPainter* FPainter = nullptr;
    QImage* FImage = nullptr;
    QRegion FUpdateRegion;
    TFont FFont;
    QPoint FPenPos;
    // The last text measured or drawn, with its font and what Qt made of
    // them: a control measures and draws the same caption again and again (to
    // place it, to fill behind it, on each tick of a moving caption), and each
    // measure or drawing would shape the whole text anew.
    struct Shaped {
        QString text, face;
        int height = 0;
        TFontStyles style = 0;
        bool valid = false;
        QFont font;
        int ascent = 0;
        QSize extent;
        // Laid out on its second drawing, then drawn as it is.
        QStaticText drawn;
        int drawings = 0;
    };
    const Shaped& Shape(const QString& text) const;
    mutable Shaped FShaped;
};

// afIgnored: every pixel is opaque, a new surface is white. afPremultiplied:
// pixels carry their coverage, and a new surface is clear.
enum TAlphaFormat { afIgnored, afPremultiplied };

// An off-screen surface with a canvas of its own.
class TBitmap {
  public:
    TBitmap();
    TBitmap(int w, int h);
    ~TBitmap();
    // In the bitmap's own pixels: device pixels divided by the scale.
    int Width() const { return qRound(FImage.width() / FImage.devicePixelRatio()); }
    int Height() const { return qRound(FImage.height() / FImage.devicePixelRatio()); }
    // Resizing starts from a new surface, white or clear as the alpha format says.
    void SetSize(int w, int h);
    // A surface for a screen of that scale: w x h for drawing, each of those
    // pixels scale x scale device pixels (rounded as Qt rounds a window's size),
    // so that it is shown one to one on that screen.
    void SetSize(int w, int h, qreal scale);
    qreal Scale() const { return FImage.devicePixelRatio(); }
    void SetAlphaFormat(TAlphaFormat f);
    TCanvas& Canvas();
    const QImage& Image() const;
    bool LoadFromFile(const QString& path);

  private:
    void Reopen();
    QImage BlankImage(int w, int h) const;
    TAlphaFormat FAlphaFormat = afIgnored;
    QImage FImage;
    std::unique_ptr<QPainter> FPainter;
    TCanvas FCanvas;
};
