#include "platform/drawing/Graphics.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The classic desktop scheme, as red, green, blue.
constexpr int kSystemColors[][3] = {
    {192, 192, 192}, // scroll bar
    {0, 128, 128},   // background
    {0, 0, 128},     // active caption
    {128, 128, 128}, // inactive caption
    {192, 192, 192}, // menu
    {255, 255, 255}, // window
    {0, 0, 0},       // window frame
    {0, 0, 0},       // menu text
    {0, 0, 0},       // window text
    {255, 255, 255}, // caption text
    {192, 192, 192}, // active border
    {192, 192, 192}, // inactive border
    {128, 128, 128}, // application workspace
    {0, 0, 128},     // highlight
    {255, 255, 255}, // highlight text
    {192, 192, 192}, // button face
    {128, 128, 128}, // button shadow
    {128, 128, 128}, // grey text
    {0, 0, 0},       // button text
    {192, 192, 192}, // inactive caption text
    {255, 255, 255}, // button highlight
    {0, 0, 0},       // 3-D dark shadow
    {223, 223, 223}, // 3-D light
    {0, 0, 0},       // tool-tip text
    {255, 255, 225}, // tool-tip background
};

} // namespace

TColor ColorToRGB(TColor c) {
    if (c < 0) {
        int index = c & 0xFF;
        if (index < int(std::size(kSystemColors))) {
            auto& rgb = kSystemColors[index];
            return RGB(rgb[0], rgb[1], rgb[2]);
        }
        return clBlack;
    }
    return c & 0xFFFFFF;
}

QColor ToQColor(TColor c) {
    TColor v = ColorToRGB(c);
    return QColor(GetRValue(v), GetGValue(v), GetBValue(v));
}

TColor FromQColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

QStringList SubstituteFamilies(const QString& name) {
    static const struct {
        const char* design;
        const char* installed;
        // The installed face's OpenType file, where the face also comes in
        // other formats: URW's faces come as Type 1 files as well, which take
        // three times as long to open and with which Qt draws no bold, and
        // Qt would take one of those first.
        const char* openType;
    } map[] = {
        {"MS Sans Serif", "Liberation Sans", nullptr},
        {"Arial", "Liberation Sans", nullptr},
        {"Times New Roman", "Liberation Serif", nullptr},
        {"Courier New", "Liberation Mono", nullptr},
        {"Lucida Handwriting", "Z003", "Z003 [UKWN]"},
        {"PosterBodoni BT", "C059", "C059 [UKWN]"},
    };
    for (const auto& m : map)
        if (name.compare(QLatin1String(m.design), Qt::CaseInsensitive) == 0) {
            // The OpenType file when there is one; the face in any format otherwise.
            if (m.openType)
                return {QString::fromLatin1(m.openType), QString::fromLatin1(m.installed)};
            return {QString::fromLatin1(m.installed)};
        }
    return {name};
}

// ---- TFont

TFont::TFont() = default;
TFont::TFont(const TFont& o)
    : FName(o.FName), FHeight(o.FHeight), FStyle(o.FStyle), FColor(o.FColor) {}
TFont& TFont::operator=(const TFont& o) {
    Assign(o);
    return *this;
}

void TFont::Assign(const TFont& o) {
    if (*this == o) return;
    FName = o.FName;
    FHeight = o.FHeight;
    FStyle = o.FStyle;
    FColor = o.FColor;
    Changed();
}

bool TFont::operator==(const TFont& o) const {
    return FName == o.FName && FHeight == o.FHeight && FStyle == o.FStyle && FColor == o.FColor;
}

void TFont::Changed() {
    if (OnChange) OnChange();
}

void TFont::SetName(const QString& n) {
    if (n != FName) {
        FName = n;
        Changed();
    }
}
void TFont::SetHeight(int h) {
    if (h != FHeight) {
        FHeight = h;
        Changed();
    }
}
int TFont::Size() const {
    return -qRound(FHeight * 72.0 / 96.0);
}
void TFont::SetSize(int points) {
    SetHeight(-qRound(points * 96.0 / 72.0));
}
void TFont::SetStyle(TFontStyles s) {
    if (s != FStyle) {
        FStyle = s;
        Changed();
    }
}
void TFont::SetColor(TColor c) {
    if (c != FColor) {
        FColor = c;
        Changed();
    }
}

QFont TFont::ToQFont() const {
    QFont f;
    f.setFamilies(SubstituteFamilies(FName));
    f.setStyleStrategy(QFont::PreferDefault);
    f.setBold(FStyle & fsBold);
    f.setItalic(FStyle & fsItalic);
    f.setUnderline(FStyle & fsUnderline);
    f.setStrikeOut(FStyle & fsStrikeOut);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    if (FHeight < 0) {
        f.setPixelSize(-FHeight);
    } else if (FHeight > 0) {
        // A positive height is the whole cell: scale the em so that ascent
        // plus descent fit it.
        f.setPixelSize(100);
        QFontMetrics m(f);
        int cell = m.ascent() + m.descent();
        int px = cell > 0 ? qMax(1, qRound(FHeight * 100.0 / cell)) : FHeight;
        f.setPixelSize(px);
    } else {
        f.setPixelSize(11);
    }
    return f;
}

TFont MakeFont(const TFontDesign& design) {
    TFont f;
    f.SetName(design.Name);
    f.SetHeight(design.Height);
    f.SetStyle(design.Style);
    f.SetColor(design.Color);
    return f;
}

// ---- TRegion

TRegion TRegion::Elliptic(int l, int t, int r, int b) {
    if (r <= l || b <= t) return TRegion();
    // The pixels whose centres lie in the ellipse inscribed in the box, row by
    // row: symmetric, and touching all four sides of the box (Qt's own
    // elliptic region is skewed and leaves out the bottom row).
    double cx = (l + r) / 2.0, cy = (t + b) / 2.0, rx = (r - l) / 2.0, ry = (b - t) / 2.0;
    QList<QRect> rows;
    for (int y = t; y < b; ++y) {
        double dy = (y + 0.5 - cy) / ry;
        double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        int x0 = int(std::ceil(cx - half - 0.5)), x1 = int(std::floor(cx + half - 0.5));
        if (x1 >= x0) rows.append(QRect(x0, y, x1 - x0 + 1, 1));
    }
    QRegion region;
    region.setRects(rows.constData(), int(rows.size()));
    return TRegion(region);
}

TRegion TRegion::RoundRect(int l, int t, int r, int b, int w, int h) {
    if (r <= l || b <= t) return TRegion();
    QPainterPath path;
    path.addRoundedRect(QRectF(l, t, r - l, b - t), w / 2.0, h / 2.0);
    return TRegion(QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill));
}

TRegion TRegion::Polygon(const QPolygon& points) {
    return TRegion(QRegion(points, Qt::WindingFill));
}

TRegion TRegion::Rect(int l, int t, int r, int b) {
    if (r <= l || b <= t) return TRegion();
    return TRegion(QRegion(l, t, r - l, b - t));
}

// ---- TCanvas

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::BeginPaint(QPainter* painter, const QRegion& updateRegion) {
    FPainter = painter;
    FUpdateRegion = updateRegion;
    if (FPainter) FPainter->setRenderHint(QPainter::Antialiasing, false);
}

void TCanvas::EndPaint() {
    FPainter = nullptr;
    FUpdateRegion = QRegion();
}

void TCanvas::ApplyPen(bool forFill) const {
    if (Pen.Style == psClear) {
        FPainter->setPen(Qt::NoPen);
    } else {
        QPen p(ToQColor(Pen.Color));
        p.setWidth(Pen.Width <= 1 ? 0 : Pen.Width);
        switch (Pen.Style) {
        case psDash:
            p.setStyle(Qt::DashLine);
            break;
        case psDot:
            p.setStyle(Qt::DotLine);
            break;
        case psDashDot:
            p.setStyle(Qt::DashDotLine);
            break;
        case psDashDotDot:
            p.setStyle(Qt::DashDotDotLine);
            break;
        default:
            p.setStyle(Qt::SolidLine);
            break;
        }
        FPainter->setPen(p);
    }
    if (forFill && Brush.Style == bsSolid)
        FPainter->setBrush(ToQColor(Brush.Color));
    else
        FPainter->setBrush(Qt::NoBrush);
    switch (Pen.Mode) {
    case pmNot:
    case pmXor:
    case pmNotXor:
        FPainter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    default:
        FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
}

void TCanvas::LineTo(int x, int y) {
    if (FPainter && Pen.Style != psClear) {
        ApplyPen(false);
        if (Pen.Width <= 1) {
            // Bresenham without the last point, as the old pen did.
            int x0 = FPenPos.x(), y0 = FPenPos.y();
            int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
            int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
            int err = dx + dy;
            QColor c = ToQColor(Pen.Color);
            while (!(x0 == x && y0 == y)) {
                FPainter->fillRect(x0, y0, 1, 1, c);
                int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x0 += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y0 += sy;
                }
            }
        } else {
            FPainter->drawLine(FPenPos, QPoint(x, y));
        }
        FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    FPenPos = {x, y};
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
    if (!FPainter || r <= l || b <= t) return;
    if (Brush.Style == bsSolid) FPainter->fillRect(l, t, r - l, b - t, ToQColor(Brush.Color));
    if (Pen.Style != psClear) {
        ApplyPen(false);
        FPainter->drawRect(QRect(l, t, r - l - 1, b - t - 1));
        FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void TCanvas::RoundRect(int l, int t, int r, int b, int w, int h) {
    if (!FPainter || r <= l || b <= t) return;
    // Outline and fill in one call on the same shape: the fill stays inside.
    ApplyPen(true);
    FPainter->drawRoundedRect(QRect(l, t, r - l - 1, b - t - 1), w / 2.0, h / 2.0);
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::OutlinedRoundRect(int l, int t, int r, int b, int w, int h) {
    if (!FPainter) return;
    if (Scale() == 1) {
        RoundRect(l, t, r, b, w, h);
        return;
    }
    FPainter->save();
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    FPainter->setPen(Qt::NoPen);
    const QRectF box(l, t, r - l, b - t);
    FPainter->setBrush(ToQColor(Pen.Color));
    FPainter->drawRoundedRect(box, w / 2.0, h / 2.0);
    FPainter->setBrush(ToQColor(Brush.Color));
    FPainter->drawRoundedRect(box.adjusted(1, 1, -1, -1), w / 2.0 - 1, h / 2.0 - 1);
    FPainter->restore();
}

void TCanvas::Pointer(QPoint p1, QPoint p2, QPoint p3) {
    if (!FPainter) return;
    if (Scale() == 1) {
        const TColor side = Pen.Color;
        Pen.Color = Brush.Color;
        MoveTo(p1.x(), p1.y());
        LineTo(p2.x(), p2.y());
        Pen.Color = side;
        FillRgn(TRegion::Polygon(QPolygon({p1, p2, p3})));
        MoveTo(p2.x(), p2.y());
        LineTo(p3.x(), p3.y());
        LineTo(p1.x(), p1.y());
        return;
    }
    // The sides through the middle of the pixels the design sets.
    const QColor fill = ToQColor(Brush.Color);
    FPainter->save();
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    FPainter->setPen(Qt::NoPen);
    FPainter->setBrush(fill);
    FPainter->fillRect(QRectF(p1.x(), p1.y(), p2.x() - p1.x(), 1), fill);
    const QPointF half(0.5, 0.5);
    FPainter->drawPolygon(QPolygonF({QPointF(p1) + half, QPointF(p2) + half, QPointF(p3) + half}));
    QPen outline(ToQColor(Pen.Color), 1);
    outline.setCapStyle(Qt::FlatCap);
    FPainter->setPen(outline);
    FPainter->setBrush(Qt::NoBrush);
    FPainter->drawLine(QPointF(p2) + half, QPointF(p3) + half);
    FPainter->drawLine(QPointF(p3) + half, QPointF(p1) + half);
    FPainter->restore();
}

void TCanvas::FillRect(const QRect& r) {
    if (!FPainter || Brush.Style == bsClear || r.isEmpty()) return;
    FPainter->fillRect(r, ToQColor(Brush.Color));
}

void TCanvas::FillRect(const QRect& r, TColor color) {
    Brush.Color = color;
    Brush.Style = bsSolid;
    FillRect(r);
}

void TCanvas::FrameRect(const QRect& r) {
    if (!FPainter || r.isEmpty()) return;
    QColor c = ToQColor(Brush.Color);
    FPainter->fillRect(r.left(), r.top(), r.width(), 1, c);
    FPainter->fillRect(r.left(), r.bottom(), r.width(), 1, c);
    FPainter->fillRect(r.left(), r.top(), 1, r.height(), c);
    FPainter->fillRect(r.right(), r.top(), 1, r.height(), c);
}

void TCanvas::Ellipse(int l, int t, int r, int b) {
    if (!FPainter || r <= l || b <= t) return;
    // Outline and fill in one call, on the same shape: the fill stays inside
    // the outline.
    ApplyPen(true);
    FPainter->drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    if (!FPainter || X2 <= X1 || Y2 <= Y1 || Pen.Style == psClear) return;
    // The arc is the part of the outline that Ellipse draws on the same box
    // whose pixels lie counter-clockwise from the ray through (X3, Y3) to the
    // ray through (X4, Y4): two arcs between the same rays make up the whole
    // outline with no pixel missing where they meet.
    double cx = (X1 + X2) / 2.0, cy = (Y1 + Y2) / 2.0;
    // Angles counter-clockwise from the positive x axis, with y growing upwards.
    double a1 = std::atan2(cy - Y3, X3 - cx);
    double a2 = std::atan2(cy - Y4, X4 - cx);
    bool whole = X3 == X4 && Y3 == Y4;
    double span = std::remainder(a2 - a1, 2 * M_PI);
    if (span <= 0) span += 2 * M_PI;

    ApplyPen(false);
    int margin = qMax(1, Pen.Width) + 1;
    QImage outline(X2 - X1 + 2 * margin, Y2 - Y1 + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    outline.fill(Qt::transparent);
    {
        QPainter p(&outline);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(FPainter->pen());
        p.setBrush(Qt::NoBrush);
        p.translate(margin - X1, margin - Y1);
        p.drawEllipse(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
    }
    if (!whole) {
        for (int y = 0; y < outline.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(outline.scanLine(y));
            for (int x = 0; x < outline.width(); ++x) {
                if (!line[x]) continue;
                double px = x - margin + X1 + 0.5, py = y - margin + Y1 + 0.5;
                // How far past the first ray, counter-clockwise, in [0, 2 pi).
                double d = std::fmod(std::atan2(cy - py, px - cx) - a1 + 4 * M_PI, 2 * M_PI);
                if (d > span) line[x] = 0;
            }
        }
    }
    FPainter->drawImage(X1 - margin, Y1 - margin, outline);
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Polygon(const QPolygon& points) {
    if (!FPainter || points.size() < 2) return;
    ApplyPen(true);
    FPainter->drawPolygon(points, Qt::WindingFill);
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::FillRgn(const TRegion& region) {
    if (!FPainter || region.IsEmpty() || Brush.Style == bsClear) return;
    QColor c = ToQColor(Brush.Color);
    for (const QRect& r : region.ToQRegion())
        FPainter->fillRect(r, c);
}

void TCanvas::DrawFocusRect(const QRect& r) {
    if (!FPainter || r.isEmpty()) return;
    // A dotted frame that inverts what lies under it: drawn twice it vanishes.
    FPainter->save();
    FPainter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QColor white(255, 255, 255);
    auto dot = [&](int x, int y) { FPainter->fillRect(x, y, 1, 1, white); };
    int i = 0;
    for (int x = r.left(); x <= r.right(); ++x, ++i)
        if (i % 2 == 0) dot(x, r.top());
    for (int y = r.top() + 1; y <= r.bottom(); ++y, ++i)
        if (i % 2 == 0) dot(r.right(), y);
    for (int x = r.right() - 1; x >= r.left(); --x, ++i)
        if (i % 2 == 0) dot(x, r.bottom());
    for (int y = r.bottom() - 1; y > r.top(); --y, ++i)
        if (i % 2 == 0) dot(r.left(), y);
    FPainter->restore();
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    Shape(text);
    Shaped& t = FShaped;
    if (FPainter) {
        if (Brush.Style == bsSolid)
            FPainter->fillRect(x, y, t.extent.width(), t.extent.height(), ToQColor(Brush.Color));
        FPainter->setFont(t.font);
        FPainter->setPen(ToQColor(FFont.Color()));
        // The static text draws the glyphs alone: a line across them, a line
        // break or a tab would not be drawn as the plain drawing does.
        const bool plain = !(FFont.Style() & (fsUnderline | fsStrikeOut)) &&
                           std::none_of(text.begin(), text.end(), [](QChar c) { return c < u' '; });
        // Laying a static text out costs more than one plain drawing: a text
        // drawn once (most of them, at start-up) is drawn plainly.
        if (plain && !text.isEmpty() && t.drawings++ > 0)
            // Placed by its top: its base line falls where the plain drawing's does.
            FPainter->drawStaticText(x, y, t.drawn);
        else
            FPainter->drawText(x, y + t.ascent, text);
    }
    FPenPos = {x + t.extent.width(), y};
}

void TCanvas::TextRect(const QRect& r, int x, int y, const QString& text) {
    if (!FPainter) return;
    FPainter->save();
    FPainter->setClipRect(r, Qt::IntersectClip);
    if (Brush.Style == bsSolid) FPainter->fillRect(r, ToQColor(Brush.Color));
    TBrushStyle saved = Brush.Style;
    Brush.Style = bsClear;
    TextOut(x, y, text);
    Brush.Style = saved;
    FPainter->restore();
}

int TCanvas::TextWidth(const QString& text) const {
    return TextExtent(text).width();
}
int TCanvas::TextHeight(const QString& text) const {
    return TextExtent(text).height();
}

QSize TCanvas::TextExtent(const QString& text) const {
    return Shape(text).extent;
}

const TCanvas::Shaped& TCanvas::Shape(const QString& text) const {
    Shaped& last = FShaped;
    if (last.valid && last.text == text && last.face == FFont.Name() &&
        last.height == FFont.Height() && last.style == FFont.Style())
        return last;
    last.text = text;
    last.face = FFont.Name();
    last.height = FFont.Height();
    last.style = FFont.Style();
    last.font = FFont.ToQFont();
    const QFontMetrics m(last.font);
    last.ascent = m.ascent();
    last.extent = QSize(m.horizontalAdvance(text), m.height());
    last.drawn = QStaticText(text);
    last.drawings = 0;
    last.drawn.setTextFormat(Qt::PlainText);
    last.valid = true;
    return last;
}

int TCanvas::DrawWrappedText(const QRect& r, const QString& text, Qt::Alignment align) {
    QFont f = FFont.ToQFont();
    QFontMetrics m(f);
    QRect used = m.boundingRect(r, int(align) | Qt::TextWordWrap, text);
    if (FPainter) {
        FPainter->setFont(f);
        FPainter->setPen(ToQColor(FFont.Color()));
        FPainter->drawText(r, int(align) | Qt::TextWordWrap, text);
    }
    return used.height();
}

void TCanvas::Draw(int x, int y, const QImage& image) {
    if (!FPainter || image.isNull()) return;
    const qreal ratio = image.devicePixelRatio();
    const QTransform t = FPainter->deviceTransform();
    if (ratio == 1 || t.type() > QTransform::TxScale || !qFuzzyCompare(t.m11(), ratio) ||
        !qFuzzyCompare(t.m22(), ratio)) {
        FPainter->drawImage(x, y, image);
        return;
    }
    // A control may lie at a fraction of a device pixel on a screen of scale
    // 1.5: the image goes to the nearest whole one, so that each of its pixels
    // lands on one pixel of the screen and none is doubled or dropped.
    const QPointF device = t.map(QPointF(x, y));
    const QPointF shift((qRound(device.x()) - device.x()) / ratio,
                        (qRound(device.y()) - device.y()) / ratio);
    FPainter->drawImage(QRectF(QPointF(x, y) + shift, QSizeF(image.size()) / ratio), image);
}

void TCanvas::Draw(int x, int y, const TPicture& picture) {
    Draw(x, y, picture.ForScale(Scale()));
}

qreal TCanvas::Scale() const {
    if (!FPainter) return 1;
    // The surface the pixels go to: a control's paint may be sent elsewhere
    // (rendered into an image) than the control itself.
    QPaintDevice* d = FPainter->paintEngine() ? FPainter->paintEngine()->paintDevice() : nullptr;
    if (!d) d = FPainter->device();
    return d ? d->devicePixelRatioF() : 1;
}

// ---- TPicture

TPicture XpmPicture(const char* const* xpm, const TPictureVersion* versions, size_t count) {
    std::vector<qreal> scales;
    for (size_t i = 0; i < count; ++i)
        scales.push_back(versions[i].scale);
    // Read once, by whichever copy of the picture first needs it; none is read
    // on a screen of scale 1.
    auto read = std::make_shared<std::map<qreal, QImage>>();
    return TPicture(QImage(xpm), std::move(scales), [versions, count, read](qreal scale) {
        QImage& v = (*read)[scale];
        if (v.isNull())
            for (size_t i = 0; i < count; ++i)
                if (versions[i].scale == scale) v = QImage(versions[i].xpm);
        return v;
    });
}

TPicture::TPicture(const QImage& image, std::vector<qreal> scales, Versions versions)
    : FImage(image), FScales(std::move(scales)), FVersions(std::move(versions)) {
    std::sort(FScales.begin(), FScales.end());
}

QIcon TPicture::Icon() const {
    QIcon icon(QPixmap::fromImage(FImage));
    for (qreal s : FScales)
        icon.addPixmap(QPixmap::fromImage(ForScale(s)));
    return icon;
}

QImage TPicture::ForScale(qreal scale) const {
    if (scale <= 1 || FScales.empty() || !FVersions) return FImage;
    for (qreal s : FScales)
        if (qFuzzyCompare(s, scale)) {
            QImage v = FVersions(s);
            v.setDevicePixelRatio(scale);
            return v;
        }
    // A scale with no version of its own: the next larger one, made smaller
    // (or the largest, made larger).
    auto larger = std::find_if(FScales.begin(), FScales.end(), [&](qreal s) { return s > scale; });
    const qreal from = larger == FScales.end() ? FScales.back() : *larger;
    const QSize size(qRound(FImage.width() * scale), qRound(FImage.height() * scale));
    QImage v = FVersions(from).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    v.setDevicePixelRatio(scale);
    return v;
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    Draw(x, y, bitmap.Image());
}

void TCanvas::StretchDraw(const QRect& r, const QImage& image) {
    if (FPainter && !image.isNull()) FPainter->drawImage(r, image);
}

bool TCanvas::RectVisible(const QRect& r) const {
    if (!FPainter) return false;
    if (FUpdateRegion.isEmpty()) return true;
    return FUpdateRegion.intersects(r);
}

TColor TCanvas::Pixels(int x, int y) const {
    if (FImage && FImage->rect().contains(x, y)) return FromQColor(QColor(FImage->pixel(x, y)));
    return -1;
}

// ---- TBitmap

TBitmap::TBitmap() : TBitmap(0, 0) {}

TBitmap::TBitmap(int w, int h) {
    FImage = BlankImage(w, h);
    Reopen();
}

QImage TBitmap::BlankImage(int w, int h) const {
    const bool alpha = FAlphaFormat == afPremultiplied;
    QImage img(qMax(w, 0), qMax(h, 0),
               alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(alpha ? Qt::transparent : Qt::white);
    return img;
}

void TBitmap::SetAlphaFormat(TAlphaFormat f) {
    if (f == FAlphaFormat) return;
    FAlphaFormat = f;
    SetSize(Width(), Height(), Scale());
}

TBitmap::~TBitmap() {
    FCanvas.EndPaint();
    FPainter.reset();
}

void TBitmap::Reopen() {
    FCanvas.EndPaint();
    FPainter.reset();
    FCanvas.SetImage(&FImage);
    if (!FImage.isNull()) {
        FPainter = std::make_unique<QPainter>(&FImage);
        FCanvas.BeginPaint(FPainter.get(), QRegion());
    }
}

void TBitmap::SetSize(int w, int h) {
    SetSize(w, h, 1);
}

void TBitmap::SetSize(int w, int h, qreal scale) {
    FCanvas.EndPaint();
    FPainter.reset();
    FImage = BlankImage(qRound(w * scale), qRound(h * scale));
    FImage.setDevicePixelRatio(scale);
    Reopen();
}

TCanvas& TBitmap::Canvas() {
    return FCanvas;
}

const QImage& TBitmap::Image() const {
    return FImage;
}

bool TBitmap::LoadFromFile(const QString& path) {
    QImage img;
    if (!img.load(path)) return false;
    FCanvas.EndPaint();
    FPainter.reset();
    FImage =
        img.convertToFormat(FAlphaFormat == afPremultiplied ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    Reopen();
    return true;
}
