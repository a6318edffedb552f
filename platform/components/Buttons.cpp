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

TBitBtn::TBitBtn(TComponent* AOwner) : TWinControl(AOwner), button_(new QPushButton(this)) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    setFocusProxy(button_);
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, this,
                     [this] { SafeCall([this] { Click(); }); });
    FontChanged();
}

void TBitBtn::SetKind(TBitBtnKind k) {
    if (k == bkOK) {
        SetCaption("OK");
        if (!OkGlyph().IsNull()) SetGlyph(OkGlyph());
        SetDefault(true);
        modalResult_ = mrOk;
    }
}

void TBitBtn::SetOkGlyph(const TPicture& glyph) {
    OkGlyph() = glyph;
}

void TBitBtn::SetGlyph(const TPicture& glyph) {
    button_->setIcon(glyph.Icon());
    button_->setIconSize(glyph.Size());
}

void TBitBtn::SetDefault(bool d) {
    default_ = d;
    button_->setDefault(d);
}

void TBitBtn::Click() {
    if (modalResult_ != mrNone)
        if (auto* f = dynamic_cast<TModalResultTarget*>(window())) f->SetModalResult(modalResult_);
    TWinControl::Click();
}

void TBitBtn::TextChanged() {
    button_->setText(Caption());
    UpdateAccessibleName();
}

void TBitBtn::UpdateAccessibleName() {
    QString name = Caption();
    name.remove('&');
    setAccessibleName(name);
    button_->setAccessibleName(name);
}

void TBitBtn::FontChanged() {
    TWinControl::FontChanged();
    button_->setFont(Font().ToQFont());
    // The disabled look keeps the style's grey text.
    QPalette p = button_->palette();
    p.setColor(QPalette::Active, QPalette::ButtonText, ToQColor(Font().Color()));
    p.setColor(QPalette::Inactive, QPalette::ButtonText, ToQColor(Font().Color()));
    button_->setPalette(p);
}

void TBitBtn::BoundsChanged() {
    button_->setGeometry(0, 0, Width(), Height());
}

// ---- TOfficeButton

TOfficeButton::TOfficeButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 50, 45);
    SetDoubleClicks(false);
}

void TOfficeButton::SetGlyph(const TPicture& glyph) {
    glyph_ = glyph;
    update();
}

void TOfficeButton::SetDisabledGlyph(const TPicture& glyph) {
    disabledGlyph_ = glyph;
    update();
}

void TOfficeButton::SetMonoDisplay(bool v) {
    monoDisplay_ = v;
    update();
}

void TOfficeButton::SetShowBevel(bool v) {
    showBevel_ = v;
    update();
}

void TOfficeButton::UpdateAccessibleName() {
    // A button without a caption is named by its hint.
    setAccessibleName(Caption().isEmpty() ? Hint() : Caption());
}

void TOfficeButton::enterEvent(QEnterEvent* e) {
    TGraphicControl::enterEvent(e);
    hot_ = true;
    update();
}

void TOfficeButton::leaveEvent(QEvent* e) {
    TGraphicControl::leaveEvent(e);
    hot_ = false;
    update();
}

void TOfficeButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        down_ = true;
        update();
    }
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TOfficeButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        down_ = false;
        update();
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

namespace {
QImage Greyed(const QImage& src, bool faded) {
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            int g = qGray(line[x]);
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
    bool active = Enabled() && hot_;
    if (showBevel_ && Enabled() && (hot_ || down_)) {
        QRect frame = r;
        if (down_ && hot_)
            Frame3D(c, frame, clBtnShadow, clBtnHighlight, 1);
        else
            Frame3D(c, frame, clBtnHighlight, clBtnShadow, 1);
    }
    // Placed by the design's size, drawn from the version for the screen.
    const qreal scale = c.Scale();
    const QSize size = (!Enabled() && !disabledGlyph_.IsNull() ? disabledGlyph_ : glyph_).Size();
    QImage pic = glyph_.ForScale(scale);
    if (!Enabled())
        pic = disabledGlyph_.IsNull() ? Greyed(pic, true) : disabledGlyph_.ForScale(scale);
    else if (monoDisplay_ && !active)
        pic = Greyed(pic, false);
    c.SetFont(Font());
    int textH = Caption().isEmpty() ? 0 : c.TextHeight(Caption());
    int gap = textH ? 1 : 0;
    int total = size.height() + gap + textH;
    int top = (Height() - total) / 2;
    int shift = (down_ && hot_) ? 1 : 0;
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
