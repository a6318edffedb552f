#include "controls/BalloonHint.h"

#include <QPolygon>
#include <QtMath>

#include "platform/components/Forms.h"
#include "platform/system/WindowSystem.h"

namespace {

TFont DefaultHintFont() {
    TFont f;
    f.SetName(QStringLiteral("MS Sans Serif"));
    f.SetSize(12);
    f.SetColor(clBlue);
    f.SetStyle(fsBold | fsItalic);
    return f;
}

bool IsUp(THintDirection d) {
    return d == hdUpRight || d == hdUpLeft;
}

} // namespace

// ---- TBulHint

// The direction, colours and pause start at their members' defaults.
TBulHint::TBulHint(TComponent* AOwner) : TComponent(AOwner) {
    if (Application) Application->SetHintPause(FHintPauseTime);
    FHintFont = std::make_unique<TFont>(DefaultHintFont());
    InstallHintWindow();
}

TBulHint::~TBulHint() {
    // The hint window outlives us: it must not paint with settings that are gone.
    if (Application)
        if (auto* w = dynamic_cast<TNewHint*>(Application->HintWindow());
            w && w->HintComponent == this)
            w->HintComponent = nullptr;
    FHintFont.reset();
}

void TBulHint::Loaded() {
    TComponent::Loaded();
    InstallHintWindow();
}

void TBulHint::SetHintFont(const TFont& f) {
    FHintFont->Assign(f);
    InstallHintWindow();
}

void TBulHint::SetHintPauseTime(int v) {
    if (v == FHintPauseTime) return;
    FHintPauseTime = v;
    if (Application) Application->SetHintPause(v);
}

void TBulHint::InstallHintWindow() {
    if (!Application) return;
    HintWindowClass = &HintWindowClassOf<TNewHint>;
    // Off and on again: the application makes a new window of the new class.
    Application->SetShowHint(!Application->ShowHint());
    Application->SetShowHint(!Application->ShowHint());
    ApplyHintFont();
}

void TBulHint::ApplyHintFont() {
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        if (auto* w = dynamic_cast<TNewHint*>(Application->Components(i))) {
            w->Canvas().Font().Assign(*FHintFont);
            return;
        }
    }
}

// ---- Placement

QSize BalloonSize(const QSize& rect, THintDirection direction) {
    return QSize(rect.width() + 16, rect.height() + (IsUp(direction) ? 20 : 29));
}

TBalloonPlace PlaceBalloonFrom(THintDirection first, const QPoint& cursor, const QSize& rect,
                               const QSize& screen) {
    const int wb = rect.width() + 16, hup = rect.height() + 20, hdown = rect.height() + 29;
    const int cx = cursor.x(), cy = cursor.y();
    bool tried[4] = {false, false, false, false};
    THintDirection d = first;
    for (;;) {
        tried[d] = true;
        const bool up = IsUp(d), right = d == hdUpRight || d == hdDownRight;
        const int left = right ? cx : cx + 6 - wb;
        const int top = up ? cy - 5 - hup : cy + 15;
        // Equality is no overflow: a balloon may touch the screen's edges.
        const bool offSide = right ? cx + wb > screen.width() : left < 0;
        const bool offEnd = up ? top < 0 : top + hdown > screen.height();
        // The same height on the other side, and the other height on the same side.
        const auto across = THintDirection(d ^ 1), over = THintDirection(d ^ 2);
        if (offSide && !tried[across]) {
            d = across;
        } else if (offEnd && !tried[over]) {
            d = over;
        } else {
            return {d, QPoint(left, top)};
        }
    }
}

TBalloonPlace ChooseBalloonPlace(TBulHint* component, TControl* control, const QPoint& cursor,
                                 const QSize& rect, const QSize& screen) {
    if (!component) return PlaceBalloonFrom(hdUpRight, cursor, rect, screen);
    const THintDirection saved = component->HintDirection();
    if (component->OnSelectHintDirection) {
        THintDirection chosen = saved;
        Raise(component->OnSelectHintDirection, control, chosen);
        component->SetHintDirection(chosen);
    }
    TBalloonPlace place = PlaceBalloonFrom(component->HintDirection(), cursor, rect, screen);
    component->SetHintDirection(saved);
    return place;
}

// ---- Painting

void PaintBalloon(TCanvas& canvas, int W, int H, THintDirection direction, TBalloonColours colours,
                  const TFont& font, const QString& text) {
    const bool up = IsUp(direction);
    QPoint p1, p2, p3, q1, q2, q3;
    switch (direction) {
    case hdUpRight:
        p1 = {10, H - 15}, p2 = {20, H - 15}, p3 = {0, H};
        q1 = {12, H - 15}, q2 = {25, H - 15}, q3 = {12, H};
        break;
    case hdUpLeft:
        p1 = {W - 26, H - 15}, p2 = {W - 16, H - 15}, p3 = {W - 6, H};
        q1 = {W - 33, H - 15}, q2 = {W - 11, H - 15}, q3 = {W - 6, H};
        break;
    case hdDownRight:
        p1 = {10, 15}, p2 = {20, 15}, p3 = {0, 0};
        break;
    case hdDownLeft:
        p1 = {W - 26, 15}, p2 = {W - 16, 15}, p3 = {W - 6, 0};
        break;
    }

    // The scale of the surface: 1 on an ordinary screen, where the balloon is
    // drawn pixel for pixel as designed; on a scaled screen each of the
    // design's pixels covers scale x scale device pixels.
    const qreal scale = canvas.Scale();

    // The shadow: every other device pixel of the strips that lies in the
    // region, the screen showing between them. Set in a clear layer of device
    // pixels drawn over the surface one to one.
    const QSize device(qRound(W * scale), qRound(H * scale));
    QImage shadow(device, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    shadow.setDevicePixelRatio(scale);
    const QRgb shadowRgb = ToQColor(colours.Shadow).rgb();
    // The strip's edges are its pixels: right and bottom included.
    auto dither = [&](const TRegion& region, const QRect& strip) {
        const int x0 = strip.left(), x1 = strip.right(), y0 = strip.top(), y1 = strip.bottom();
        const int top = qMax(0, qFloor(y0 * scale)),
                  bottom = qMin(device.height(), qCeil((y1 + 1) * scale));
        const int left = qMax(0, qFloor(x0 * scale)),
                  right = qMin(device.width(), qCeil((x1 + 1) * scale));
        for (int Y = top; Y < bottom; ++Y) {
            const int y = qFloor((Y + 0.5) / scale);
            if (y < y0 || y > y1) continue;
            auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(Y));
            for (int X = left; X < right; ++X) {
                const int x = qFloor((X + 0.5) / scale);
                if ((X + Y) % 2 == 0 && x >= x0 && x <= x1 && region.Contains(x, y))
                    line[X] = shadowRgb;
            }
        }
    };
    if (up) {
        TRegion box = TRegion::RoundRect(10, 8, W, H - 9, 8, 8);
        dither(box, QRect(QPoint(W - 14, 8), QPoint(W, H - 14)));
        dither(box, QRect(QPoint(10, H - 14), QPoint(W, H - 9)));
        dither(TRegion::Polygon(QPolygon({q1, q2, q3})), QRect(q1, QPoint(q2.x(), q3.y())));
    } else {
        TRegion box = TRegion::RoundRect(10, 23, W, H - 2, 8, 8);
        dither(box, QRect(QPoint(W - 14, 23), QPoint(W, H - 8)));
        dither(box, QRect(QPoint(10, H - 8), QPoint(W, H - 2)));
    }
    canvas.Draw(0, 0, shadow);

    canvas.Pen = TPen{clBlack, 1, psSolid, pmCopy};
    canvas.Brush = TBrush{colours.Fill, bsSolid};
    if (up)
        canvas.OutlinedRoundRect(0, 0, W - 6, H - 14, 9, 9);
    else
        canvas.OutlinedRoundRect(0, 15, W - 6, H - 8, 9, 9);
    canvas.Pointer(p1, p2, p3);

    canvas.Brush.Style = bsClear;
    canvas.SetFont(font);
    // The text comes from a buffer of 255 characters and its terminating zero.
    canvas.DrawWrappedText(QRect(QPoint(8, up ? 3 : 18), QPoint(W - 1, H - 1)), text.left(255),
                           Qt::AlignLeft | Qt::AlignTop);
}

// ---- TNewHint

TNewHint::TNewHint(TComponent* AOwner) : THintWindow(AOwner) {
    // Not opaque: the desktop shows around the rounded corners, the pointer
    // and between the shadow's pixels.
    SetShaped(true);
    Canvas().Brush.Style = bsClear;
    Canvas().Brush.Color = clBackground;
    if (Application) Application->SetHintColor(clBackground);
    Direction = hdUpRight;
}

void TNewHint::CreateParams(TCreateParams& Params) {
    THintWindow::CreateParams(Params);
    Params.Style &= ~WS_BORDER;
    Params.WindowClassStyle |= CS_SAVEBITS;
}

TBulHint* TNewHint::FindHintComponent() {
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (!main) return nullptr;
    for (int i = 0; i < main->ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TBulHint*>(main->Components(i))) return b;
    return nullptr;
}

TBalloonPlace TNewHint::PlaceBalloon(const QRect& Rect) {
    const QPoint cursor = WindowSystem::CursorPos();
    return ChooseBalloonPlace(HintComponent, FindControlAt(cursor), cursor, Rect.size(),
                              QSize(Screen->Width(), Screen->Height()));
}

void TNewHint::ShowBalloon(const QRect& Rect, const QString& Text) {
    HandleNeeded();
    // What lies beneath is copied while no balloon is in the way.
    if (Showing()) HideHint();
    BackgroundBitmap = std::make_unique<TBitmap>();
    BackgroundBitmap->SetAlphaFormat(afPremultiplied);
    SetCaption(Text);
    HintComponent = FindHintComponent();
    const TBalloonPlace place = PlaceBalloon(Rect);
    Direction = place.Direction;
    const QSize size = BalloonSize(Rect.size(), Direction);
    SetBounds(place.TopLeft.x(), place.TopLeft.y(), size.width(), size.height());
    BackgroundBitmap->SetSize(size.width(), size.height());
    FScreenCopy = CopyScreenArea(QRect(place.TopLeft, size));
    SetVisible(true);
    BringToFront();
    Repaint();
}

void TNewHint::Paint() {
    if (!BackgroundBitmap) return;
    const int W = Width(), H = Height();
    // Each paint starts again from what lay beneath, so that a repaint does
    // not draw the text over itself. The surface has the screen's device
    // pixels: the screen copy is laid on it one to one and the text is drawn
    // at the screen's resolution.
    BackgroundBitmap->SetSize(W, H, PixelRatio());
    TCanvas& c = BackgroundBitmap->Canvas();
    c.Draw(0, 0, FScreenCopy);
    if (HintComponent)
        PaintBalloon(
            c, W, H, Direction,
            {.Fill = HintComponent->HintColor(), .Shadow = HintComponent->HintShadowColor()},
            HintComponent->HintFont(), Caption());
    else
        PaintBalloon(c, W, H, Direction, TBalloonColours{}, DefaultHintFont(), Caption());
    // Shown in one copy: never half drawn.
    Canvas().Draw(0, 0, *BackgroundBitmap);
}
