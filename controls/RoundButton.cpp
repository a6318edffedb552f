#include "controls/RoundButton.h"

#include "platform/components/Accessible.h"

TRoundButton::TRoundButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(Left(), Top(), 50, 50);
    // The second press of a double click is an ordinary press: two quick
    // clicks are two clicks.
    SetDoubleClicks(false);
    // Painted, yet a push button to assistive technologies, pressed by its action.
    Accessible::SetRole(this, QAccessible::Button);
}

TRoundButton::~TRoundButton() = default;

void TRoundButton::SetButtonColor(TColor c) {
    if (c == buttonColor_) return;
    buttonColor_ = c;
    Invalidate();
}

void TRoundButton::SetCaption(const QString& s) {
    if (!s.isEmpty()) TGraphicControl::SetCaption(s);
    PaintCaption();
}

void TRoundButton::Paint() {
    TCanvas& canvas = Canvas();
    faceRegion_.reset();
    faceLeft_ = 3;
    faceTop_ = 3;
    faceRight_ = Width() - 3;
    faceBottom_ = Height() - 3;
    // Remade at each paint so that the hit area follows the size.
    faceRegion_ = TRegion::Elliptic(faceLeft_, faceTop_, faceRight_, faceBottom_);
    canvas.Brush.Color = buttonColor_;
    canvas.Brush.Style = bsSolid;
    canvas.FillRgn(*faceRegion_);
    PaintFace();
}

void TRoundButton::PaintFace() {
    TCanvas& canvas = Canvas();
    // The canvas draws only during a paint: outside one, ask for a paint,
    // which draws the face in its current look.
    if (!canvas.Drawing()) {
        Invalidate();
        return;
    }
    canvas.Pen.Style = psSolid;
    canvas.Pen.Mode = pmCopy;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = pressed_ ? clBlack : clBtnShadow;
    canvas.Ellipse(faceLeft_ - 2, faceTop_ - 2, faceRight_ + 2, faceBottom_ + 2);

    // Upper-left half, then lower-right half: light then dark when up,
    // the other way round (and thinner) when held down.
    canvas.Pen.Width = pressed_ ? 1 : 2;
    canvas.Pen.Color = pressed_ ? clBtnShadow : clBtnHighlight;
    canvas.Arc(faceLeft_, faceTop_, faceRight_, faceBottom_, faceRight_, faceTop_, faceLeft_,
               faceBottom_);
    canvas.Pen.Color = pressed_ ? clBtnHighlight : clBtnShadow;
    canvas.Arc(faceLeft_ - 1, faceTop_ - 1, faceRight_ + 1, faceBottom_ + 1, faceLeft_, faceBottom_,
               faceRight_, faceTop_);
    PaintCaption();
}

void TRoundButton::PaintCaption() {
    TCanvas& canvas = Canvas();
    if (!canvas.Drawing()) {
        Invalidate();
        return;
    }
    TFont& f = canvas.Font();
    f.SetName(Font().Name());
    f.SetHeight(Font().Height());
    f.SetStyle(Font().Style());
    f.SetColor(Enabled() ? Font().Color() : clGray);
    const QString& text = Caption();
    int w = canvas.TextWidth(text);
    int h = canvas.TextHeight(text);
    canvas.Brush.Style = bsSolid;
    canvas.TextOut(Width() / 2 - w / 2, Height() / 2 - h / 2, text);
}

void TRoundButton::WMMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // A press outside the face is not a press of this button at all.
        if (!faceRegion_ || !faceRegion_->Contains(X, Y)) return;
        pressed_ = true;
        PaintFace();
    }
    TGraphicControl::WMMouseDown(Button, Shift, X, Y);
}

void TRoundButton::WMMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (!pressed_) return;
        pressed_ = false;
        PaintFace();
    }
    TGraphicControl::WMMouseUp(Button, Shift, X, Y);
}
