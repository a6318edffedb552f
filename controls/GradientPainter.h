#pragma once
// TDegradeClass: paints a form's client area with a vertical gradient of 256
// horizontal bands, from a top colour to a bottom colour.
#include <cstdint>

#include "platform/components/Classes.h"
#include "platform/drawing/Graphics.h"

class TForm;

class TDegradeClass : public TObject {
  public:
    // Paints the whole client area of Form on its canvas; meant for the
    // form's paint handler.
    void PaintGradient(TForm* Form, TColor Color1, TColor Color2);
    // The same on any canvas, for an area of the given size from (0, 0).
    void PaintGradient(TCanvas& Canvas, QSize Size, TColor Color1, TColor Color2);

  private:
    // Working values of the last call.
    uint8_t StartRed = 0, StartGreen = 0, StartBlue = 0;
    uint8_t BandRed = 0, BandGreen = 0, BandBlue = 0;
    int32_t RedDiff = 0, GreenDiff = 0, BlueDiff = 0;
};
