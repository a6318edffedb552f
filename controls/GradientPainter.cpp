/*
 * The form overload hands its canvas and client size to the canvas overload, which splits both
 * colours into channels and interpolates each one band by band.
 */
#include "controls/GradientPainter.h"

#include "platform/components/Forms.h"
#include "platform/system/System.h"

void TDegradeClass::PaintGradient(TForm* Form, TColor Color1, TColor Color2) {
    if (!Form) return;
    PaintGradient(Form->Canvas(), QSize(Form->ClientWidth(), Form->ClientHeight()), Color1, Color2);
}

void TDegradeClass::PaintGradient(TCanvas& Canvas, QSize Size, TColor Color1, TColor Color2) {
    const int Width = Size.width(), Height = Size.height();
    // Resolves system colours to real RGB values, since the channels are read from them next.
    TColor top = ColorToRGB(Color1);
    TColor bottom = ColorToRGB(Color2);
    StartRed = uint8_t(GetRValue(top));
    StartGreen = uint8_t(GetGValue(top));
    StartBlue = uint8_t(GetBValue(top));
    // Signed, as a channel may fall: 200 to 50 gives -150.
    RedDiff = GetRValue(bottom) - StartRed;
    GreenDiff = GetGValue(bottom) - StartGreen;
    BlueDiff = GetBValue(bottom) - StartBlue;

    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Mode = pmCopy;
    Canvas.Brush.Style = bsSolid;
    for (int i = 0; i < 256; ++i) {
        // Each band starts where the previous one ended, so rounding leaves no gaps; at Height
        // 100, band 0 is empty (0 to 0) and band 1 covers row 0.
        int bandTop = MulDiv(i, Height, 256);
        int bandBottom = MulDiv(i + 1, Height, 256);
        // MulDiv(255, d, 255) is d: the last band has exactly the bottom colour.
        BandRed = uint8_t(StartRed + MulDiv(i, RedDiff, 255));
        BandGreen = uint8_t(StartGreen + MulDiv(i, GreenDiff, 255));
        BandBlue = uint8_t(StartBlue + MulDiv(i, BlueDiff, 255));
        Canvas.Brush.Color = RGB(BandRed, BandGreen, BandBlue);
        Canvas.FillRect(QRect(0, bandTop, Width, bandBottom - bandTop));
    }
}
