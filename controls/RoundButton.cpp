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
    if (c == FButtonColor) return;
    FButtonColor = c;
    Invalidate();
}

void TRoundButton::SetCaption(const QString& s) {
    if (!s.isEmpty()) TGraphicControl::SetCaption(s);
    PaintCaption();
}

void TRoundButton::Paint() {
    TCanvas& canvas = Canvas();
    FFaceRegion.reset();
    FFaceLeft = 3;
    FFaceTop = 3;
    FFaceRight = Width() - 3;
    FFaceBottom = Height() - 3;
    // Remade at each paint so that the hit area follows the size.
    FFaceRegion = TRegion::Elliptic(FFaceLeft, FFaceTop, FFaceRight, FFaceBottom);
    canvas.Brush.Color = FButtonColor;
    canvas.Brush.Style = bsSolid;
    canvas.FillRgn(*FFaceRegion);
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
    canvas.Pen.Color = FPressed ? clBlack : clBtnShadow;
    canvas.Ellipse(FFaceLeft - 2, FFaceTop - 2, FFaceRight + 2, FFaceBottom + 2);

    // Upper-left half, then lower-right half: light then dark when up,
    // the other way round (and thinner) when held down.
    canvas.Pen.Width = FPressed ? 1 : 2;
    canvas.Pen.Color = FPressed ? clBtnShadow : clBtnHighlight;
    canvas.Arc(FFaceLeft, FFaceTop, FFaceRight, FFaceBottom, FFaceRight, FFaceTop, FFaceLeft,
               FFaceBottom);
    canvas.Pen.Color = FPressed ? clBtnHighlight : clBtnShadow;
    canvas.Arc(FFaceLeft - 1, FFaceTop - 1, FFaceRight + 1, FFaceBottom + 1, FFaceLeft, FFaceBottom,
               FFaceRight, FFaceTop);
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
        if (!FFaceRegion || !FFaceRegion->Contains(X, Y)) return;
        FPressed = true;
        PaintFace();
    }
    TGraphicControl::WMMouseDown(Button, Shift, X, Y);
}

void TRoundButton::WMMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (!FPressed) return;
        FPressed = false;
        PaintFace();
    }
    TGraphicControl::WMMouseUp(Button, Shift, X, Y);
}
