#include "platform/components/Gauges.h"

#include <algorithm>
#include <cmath>

TGauge::TGauge(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 100, 100);
    UpdateAccessibleName();
}

int TGauge::PercentDone() const {
    if (maxValue_ == minValue_) return 0;
    // In floating point: the product of a byte count and 100 may not fit in 64 bits.
    const double done = double(progress_ - minValue_) * 100.0 / double(maxValue_ - minValue_);
    return int(std::trunc(done));
}

QString TGauge::PercentText() const {
    return showText_ ? QStringLiteral("%1%").arg(PercentDone()) : QString();
}

void TGauge::Changed(int oldPercent, bool force) {
    if (!force && PercentDone() == oldPercent) return;
    update();
    UpdateAccessibleName();
}

void TGauge::SetMinValue(int64_t v) {
    if (v == minValue_) return;
    const int old = PercentDone();
    minValue_ = v;
    maxValue_ = std::max(maxValue_, v);
    progress_ = std::clamp(progress_, minValue_, maxValue_);
    Changed(old, true);
}

void TGauge::SetMaxValue(int64_t v) {
    if (v == maxValue_) return;
    const int old = PercentDone();
    maxValue_ = v;
    minValue_ = std::min(minValue_, v);
    progress_ = std::clamp(progress_, minValue_, maxValue_);
    Changed(old, true);
}

void TGauge::SetProgress(int64_t v) {
    const int old = PercentDone();
    progress_ = std::clamp(v, minValue_, maxValue_);
    Changed(old, false);
}

void TGauge::SetForeColor(TColor c) {
    foreColor_ = c;
    update();
}

void TGauge::SetBackColor(TColor c) {
    backColor_ = c;
    update();
}

void TGauge::SetShowText(bool v) {
    showText_ = v;
    Changed(PercentDone(), true);
}

void TGauge::SetBorderStyle(TBorderStyle b) {
    borderStyle_ = b;
    update();
}

void TGauge::UpdateAccessibleName() {
    setAccessibleName(PercentText());
}

void TGauge::Paint() {
    if (Width() <= 0 || Height() <= 0) return;
    TBitmap bar(Width(), Height());
    QRect inner(0, 0, Width(), Height());
    if (borderStyle_ == bsSingle) {
        bar.Canvas().FillRect(inner, clWindowFrame);
        inner.adjust(1, 1, -1, -1);
    }
    bar.Canvas().FillRect(inner, backColor_);
    const int filled = int(int64_t(inner.width()) * PercentDone() / 100);
    if (filled > 0)
        bar.Canvas().FillRect(QRect(inner.left(), inner.top(), filled, inner.height()), foreColor_);

    const QString text = PercentText();
    if (!text.isEmpty() && !inner.isEmpty()) {
        // The text is drawn white on black on a mask, then every pixel of the
        // bar under the text is inverted, so it reads on both colours.
        TBitmap mask(Width(), Height());
        TCanvas& m = mask.Canvas();
        m.FillRect(mask.Image().rect(), clBlack);
        m.SetFont(Font());
        m.Font().SetColor(clWhite);
        m.Brush.Style = bsClear;
        const QSize ext = m.TextExtent(text);
        m.TextRect(inner, inner.left() + (inner.width() - ext.width()) / 2,
                   inner.top() + (inner.height() - ext.height()) / 2, text);
        QImage shown = bar.Image().copy();
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(mask.Image().constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(shown.scanLine(y));
            for (int x = inner.left(); x <= inner.right(); ++x)
                if (qGray(in[x]) >= 128) out[x] ^= 0x00FFFFFF;
        }
        Canvas().Draw(0, 0, shown);
        return;
    }
    Canvas().Draw(0, 0, bar);
}
