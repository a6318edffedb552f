/*
 * Keeps a value within a range, turns it into a whole percentage and paints it as a partly filled
 * bar with inverted text. The range setters push the opposite limit along when needed and clamp
 * the progress again, so minimum <= progress <= maximum holds after each of them. Painting and the
 * accessible name both take their text from the same function, so they agree.
 */
#include "platform/components/Gauges.h"

#include <algorithm>
#include <cmath>

TGauge::TGauge(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 100, 100);
    UpdateAccessibleName();
}

int TGauge::PercentDone() const {
    if (FMaxValue == FMinValue) return 0;
    // In floating point: the product of a byte count and 100 may not fit in 64 bits.
    const double done = double(FProgress - FMinValue) * 100.0 / double(FMaxValue - FMinValue);
    // Truncated, not rounded: 999 of 1000 is 99.9 and shows as 99.
    return int(std::trunc(done));
}

QString TGauge::PercentText() const {
    return FShowText ? QStringLiteral("%1%").arg(PercentDone()) : QString();
}

// The caller must take oldPercent before it alters a field. In a range of 0 to 1000, going from
// 371 to 379 stays at 37 percent and repaints nothing unless forced.
void TGauge::Changed(int oldPercent, bool force) {
    if (!force && PercentDone() == oldPercent) return;
    update();
    UpdateAccessibleName();
}

void TGauge::SetMinValue(int64_t v) {
    if (v == FMinValue) return;
    const int old = PercentDone();
    FMinValue = v;
    // A minimum above the maximum pulls the maximum up: from 0 to 100 with progress 40, setting
    // 150 makes all three 150, an empty range that counts as 0 percent.
    FMaxValue = std::max(FMaxValue, v);
    FProgress = std::clamp(FProgress, FMinValue, FMaxValue);
    Changed(old, true);
}

void TGauge::SetMaxValue(int64_t v) {
    if (v == FMaxValue) return;
    const int old = PercentDone();
    FMaxValue = v;
    FMinValue = std::min(FMinValue, v);
    FProgress = std::clamp(FProgress, FMinValue, FMaxValue);
    Changed(old, true);
}

void TGauge::SetProgress(int64_t v) {
    const int old = PercentDone();
    FProgress = std::clamp(v, FMinValue, FMaxValue);
    Changed(old, false);
}

void TGauge::SetForeColor(TColor c) {
    FForeColor = c;
    update();
}

void TGauge::SetBackColor(TColor c) {
    FBackColor = c;
    update();
}

void TGauge::SetShowText(bool v) {
    FShowText = v;
    // Forced, because the percentage stays the same while the text appears or goes.
    Changed(PercentDone(), true);
}

void TGauge::SetBorderStyle(TBorderStyle b) {
    FBorderStyle = b;
    update();
}

void TGauge::UpdateAccessibleName() {
    setAccessibleName(PercentText());
}

void TGauge::Paint() {
    if (Width() <= 0 || Height() <= 0) return;
    TBitmap bar(Width(), Height());
    QRect inner(0, 0, Width(), Height());
    if (FBorderStyle == bsSingle) {
        bar.Canvas().FillRect(inner, clWindowFrame);
        inner.adjust(1, 1, -1, -1);
    }
    bar.Canvas().FillRect(inner, FBackColor);
    // A bordered gauge 100 wide has 98 pixels inside; at 37 percent, 98 * 37 / 100 fills 36 of
    // them.
    const int filled = int(int64_t(inner.width()) * PercentDone() / 100);
    if (filled > 0)
        bar.Canvas().FillRect(QRect(inner.left(), inner.top(), filled, inner.height()), FForeColor);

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
            // Both images are walked as rows of QRgb, so their pixels must be 32 bits wide.
            const auto* in = reinterpret_cast<const QRgb*>(mask.Image().constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(shown.scanLine(y));
            // Grey levels from 128 up count as text, which settles smoothed edges. The XOR flips
            // red, green and blue but keeps alpha: 0xFFFFFFFF becomes 0xFF000000.
            for (int x = inner.left(); x <= inner.right(); ++x)
                if (qGray(in[x]) >= 128) out[x] ^= 0x00FFFFFF;
        }
        Canvas().Draw(0, 0, shown);
        return;
    }
    Canvas().Draw(0, 0, bar);
}
