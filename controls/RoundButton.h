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

    TColor ButtonColor() const { return buttonColor_; }
    void SetButtonColor(TColor c);
    // An empty text keeps the caption; either way the caption is drawn again.
    void SetCaption(const QString& s) override;

    bool Pressed() const { return pressed_; }
    int FaceLeft() const { return faceLeft_; }
    int FaceTop() const { return faceTop_; }
    int FaceRight() const { return faceRight_; }
    int FaceBottom() const { return faceBottom_; }
    // The inner ellipse used for hit tests; none until the first paint.
    const std::optional<TRegion>& FaceRegion() const { return faceRegion_; }

  protected:
    void Paint() override;
    void PaintFace();
    void PaintCaption();
    void WMMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

  private:
    TColor buttonColor_ = clBtnFace;
    bool pressed_ = false;
    int faceLeft_ = 0, faceTop_ = 0, faceRight_ = 0, faceBottom_ = 0;
    std::optional<TRegion> faceRegion_;
};
