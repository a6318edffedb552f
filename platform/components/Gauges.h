#pragma once
// The ready-made gauge: a horizontal bar showing how far Progress lies between
// MinValue and MaxValue, with the whole percentage written over it.
#include <cstdint>

#include "platform/components/Controls.h"
#include "platform/components/ExtCtrls.h"

class TGauge : public TGraphicControl {
    Q_OBJECT
  public:
    explicit TGauge(TComponent* AOwner);

    // Counts are 64-bit so that byte counts of large memories fit.
    void SetMinValue(int64_t v);
    int64_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(int64_t v);
    int64_t Progress() const { return FProgress; }
    // Clamped between MinValue and MaxValue.
    void SetProgress(int64_t v);
    // (Progress - MinValue) * 100 / (MaxValue - MinValue), truncated; 0 when
    // the range is empty.
    int PercentDone() const;

    void SetForeColor(TColor c);
    void SetBackColor(TColor c);
    void SetShowText(bool v);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle b);

    // The text written over the bar ("37%"), empty when ShowText is off.
    QString PercentText() const;

  protected:
    void Paint() override;
    void UpdateAccessibleName() override;

  private:
    // Repaints only when what the bar shows has changed.
    void Changed(int oldPercent, bool force);
    int64_t FMinValue = 0, FMaxValue = 100, FProgress = 0;
    TColor FForeColor = clBlack, FBackColor = clWhite;
    bool FShowText = true;
    TBorderStyle FBorderStyle = bsSingle;
};
