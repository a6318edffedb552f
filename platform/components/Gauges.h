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
    int64_t MinValue() const { return minValue_; }
    void SetMinValue(int64_t v);
    int64_t MaxValue() const { return maxValue_; }
    void SetMaxValue(int64_t v);
    int64_t Progress() const { return progress_; }
    // Clamped between MinValue and MaxValue.
    void SetProgress(int64_t v);
    // (Progress - MinValue) * 100 / (MaxValue - MinValue), truncated; 0 when
    // the range is empty.
    int PercentDone() const;

    void SetForeColor(TColor c);
    void SetBackColor(TColor c);
    bool ShowText() const { return showText_; }
    void SetShowText(bool v);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);

    // The text written over the bar ("37%"), empty when ShowText is off.
    QString PercentText() const;

  protected:
    void Paint() override;
    void UpdateAccessibleName() override;

  private:
    // Repaints only when what the bar shows has changed.
    void Changed(int oldPercent, bool force);
    int64_t minValue_ = 0, maxValue_ = 100, progress_ = 0;
    TColor foreColor_ = clBlack, backColor_ = clWhite;
    bool showText_ = true;
    TBorderStyle borderStyle_ = bsSingle;
};
