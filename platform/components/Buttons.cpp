/*
 * Wraps a real Qt push button and paints a flat tool-bar button of its own. TBitBtn keeps caption,
 * font and bounds on itself and copies each to the inner QPushButton through the Changed
 * overrides, while the inner button's clicked signal comes back as Click. TOfficeButton has no
 * inner widget: the mouse and pointer overrides set FDown and FHot and ask for a repaint, and
 * Paint derives the whole look from those flags, the enabled state and the glyphs.
 */
#include "platform/components/Buttons.h"

#include <QPainter>
#include <QPushButton>

namespace {
TPicture& OkGlyph() {
    static TPicture glyph;
    return glyph;
}
} // namespace

// ---- TBitBtn

TBitBtn::TBitBtn(TComponent* AOwner) : TWinControl(AOwner), FButton(new QPushButton(this)) {
    // SetBounds reaches BoundsChanged, which resizes FButton, so the inner button has to exist by
    // now; the initializer list sees to that.
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    // Focus asked of the wrapper lands on the inner button, which is the widget that receives the
    // keys.
    setFocusProxy(FButton);
    FButton->setAutoDefault(false);
    QObject::connect(FButton, &QPushButton::clicked, this,
                     [this] { SafeCall([this] { Click(); }); });
    // The base constructor cannot reach this class's override, so the inner button gets its first
    // font and text colour here.
    FontChanged();
}

// bkCustom changes nothing. For bkOK the glyph is taken as it stands at this call, so a tick given
// later does not reach this button.
void TBitBtn::SetKind(TBitBtnKind k) {
    if (k == bkOK) {
        SetCaption("OK");
        if (!OkGlyph().IsNull()) SetGlyph(OkGlyph());
        SetDefault(true);
        FModalResult = mrOk;
    }
}

void TBitBtn::SetOkGlyph(const TPicture& glyph) {
    OkGlyph() = glyph;
}

void TBitBtn::SetGlyph(const TPicture& glyph) {
    FButton->setIcon(glyph.Icon());
    FButton->setIconSize(glyph.Size());
}

void TBitBtn::SetDefault(bool d) {
    FDefault = d;
    FButton->setDefault(d);
}

// The window is handed the result before OnClick is raised. In a window that is no
// TModalResultTarget the result goes nowhere and only the event follows.
void TBitBtn::Click() {
    if (FModalResult != mrNone)
        if (auto* f = dynamic_cast<TModalResultTarget*>(window())) f->SetModalResult(FModalResult);
    TWinControl::Click();
}

void TBitBtn::TextChanged() {
    FButton->setText(Caption());
    UpdateAccessibleName();
}

// The '&' marks the shortcut letter and must not be read out: "&Fermer" is named "Fermer". Both
// widgets get the name because the focus sits on the inner one.
void TBitBtn::UpdateAccessibleName() {
    QString name = Caption();
    name.remove('&');
    setAccessibleName(name);
    FButton->setAccessibleName(name);
}

void TBitBtn::FontChanged() {
    TWinControl::FontChanged();
    FButton->setFont(Font().ToQFont());
    // The disabled look keeps the style's grey text.
    QPalette p = FButton->palette();
    p.setColor(QPalette::Active, QPalette::ButtonText, ToQColor(Font().Color()));
    p.setColor(QPalette::Inactive, QPalette::ButtonText, ToQColor(Font().Color()));
    FButton->setPalette(p);
}

void TBitBtn::BoundsChanged() {
    FButton->setGeometry(0, 0, Width(), Height());
}

// ---- TOfficeButton

TOfficeButton::TOfficeButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 50, 45);
    // With double clicks on, the second of two quick presses would not arm a click; off, two quick
    // presses give two clicks.
    SetDoubleClicks(false);
}

void TOfficeButton::SetGlyph(const TPicture& glyph) {
    FGlyph = glyph;
    update();
}

void TOfficeButton::SetDisabledGlyph(const TPicture& glyph) {
    FDisabledGlyph = glyph;
    update();
}

void TOfficeButton::SetMonoDisplay(bool v) {
    FMonoDisplay = v;
    update();
}

void TOfficeButton::SetShowBevel(bool v) {
    FShowBevel = v;
    update();
}

void TOfficeButton::UpdateAccessibleName() {
    // A button without a caption is named by its hint.
    setAccessibleName(Caption().isEmpty() ? Hint() : Caption());
}

void TOfficeButton::enterEvent(QEnterEvent* e) {
    TGraphicControl::enterEvent(e);
    FHot = true;
    update();
}

void TOfficeButton::leaveEvent(QEvent* e) {
    TGraphicControl::leaveEvent(e);
    FHot = false;
    update();
}

void TOfficeButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        FDown = true;
        update();
    }
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TOfficeButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        FDown = false;
        update();
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

namespace {
QImage Greyed(const QImage& src, bool faded) {
    // ARGB32 makes each pixel one QRgb with plain alpha, which the cast of the scan line below
    // relies on.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            int g = qGray(line[x]);
            // Fading squeezes the greys into the upper half: 0 becomes 128, 100 becomes 178 and
            // 255 stays 255. Alpha is kept, so the outline does not change.
            if (faded) g = 128 + g / 2;
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return img;
}
} // namespace

void TOfficeButton::Paint() {
    TCanvas& c = Canvas();
    QRect r = ClientRect();
    bool active = Enabled() && FHot;
    if (FShowBevel && Enabled() && (FHot || FDown)) {
        QRect frame = r;
        if (FDown && FHot)
            Frame3D(c, frame, clBtnShadow, clBtnHighlight, 1);
        else
            Frame3D(c, frame, clBtnHighlight, clBtnShadow, 1);
    }
    // Placed by the design's size, drawn from the version for the screen.
    const qreal scale = c.Scale();
    // Chosen by the same test as the picture below, so the size used for centring belongs to the
    // glyph that is drawn.
    const QSize size = (!Enabled() && !FDisabledGlyph.IsNull() ? FDisabledGlyph : FGlyph).Size();
    QImage pic = FGlyph.ForScale(scale);
    if (!Enabled())
        pic = FDisabledGlyph.IsNull() ? Greyed(pic, true) : FDisabledGlyph.ForScale(scale);
    else if (FMonoDisplay && !active)
        pic = Greyed(pic, false);
    c.SetFont(Font());
    int textH = Caption().isEmpty() ? 0 : c.TextHeight(Caption());
    int gap = textH ? 1 : 0;
    // Picture, gap and caption are centred as one block. In a height of 45 with a picture of 24
    // and text of 13, the total is 38, top is 3 and the caption starts at 28.
    int total = size.height() + gap + textH;
    int top = (Height() - total) / 2;
    // Held down with the pointer over it, the button moves its content one pixel right and down,
    // along with the sunken rim.
    int shift = (FDown && FHot) ? 1 : 0;
    if (!pic.isNull()) c.Draw((Width() - size.width()) / 2 + shift, top + shift, pic);
    if (textH) {
        TFont f = Font();
        if (!Enabled()) f.SetColor(clGrayText);
        c.SetFont(f);
        c.Brush.Style = bsClear;
        c.TextOut((Width() - c.TextWidth(Caption())) / 2 + shift, top + size.height() + gap + shift,
                  Caption());
    }
}
