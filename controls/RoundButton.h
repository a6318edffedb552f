#pragma once
// TRoundButton: a push button drawn as an ellipse with a bevelled rim and a
// centred caption. Only left presses that start inside the ellipse count; the
// rim looks sunken while the button is held and the click comes on release.
#include <optional>

#include "platform/components/Controls.h"

class TRoundButton : public TGraphicControl {
    Q_OBJECT
  public:
    explicit TRoundButton(TComponent* AOwner);
    ~TRoundButton() override;

    TColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(TColor c);
    // An empty text keeps the caption; either way the caption is drawn again.
    void SetCaption(const QString& s) override;

    bool Pressed() const { return FPressed; }
    int FaceLeft() const { return FFaceLeft; }
    int FaceTop() const { return FFaceTop; }
    int FaceRight() const { return FFaceRight; }
    int FaceBottom() const { return FFaceBottom; }
    // The inner ellipse used for hit tests; none until the first paint.
    const std::optional<TRegion>& FaceRegion() const { return FFaceRegion; }

  protected:
    void Paint() override;
    void PaintFace();
    void PaintCaption();
    void WMMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

  private:
    TColor FButtonColor = clBtnFace;
    bool FPressed = false;
    int FFaceLeft = 0, FFaceTop = 0, FFaceRight = 0, FFaceBottom = 0;
    std::optional<TRegion> FFaceRegion;
};
