#pragma once
// Balloon hints: every hint of the program shown as a cartoon balloon, a
// rounded box with a pointer aimed at the mouse cursor, a dithered shadow on
// the right and below, and the hint text inside. TBulHint holds the look and
// installs TNewHint as the application's hint window.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/components/Hints.h"
#include "platform/drawing/Graphics.h"

// Where the balloon lies from the point it points at.
enum THintDirection : uint8_t { hdUpRight, hdUpLeft, hdDownRight, hdDownLeft };

using TOnSelectHintDirection =
    std::function<void(TControl* HintControl, THintDirection& HintDirection)>;

class TBulHint : public TComponent {
  public:
    // The pause before a hint shows, in milliseconds, until one is set.
    static constexpr int kDefaultHintPause = 600;

    explicit TBulHint(TComponent* AOwner);
    ~TBulHint() override;

    THintDirection HintDirection() const { return FHintDirection; }
    void SetHintDirection(THintDirection d) { FHintDirection = d; }
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor c) { FHintColor = c; }
    TColor HintShadowColor() const { return FHintShadowColor; }
    const TFont& HintFont() const { return *FHintFont; }
    void SetHintFont(const TFont& f);
    void SetHintPauseTime(int v);

    // Called before each hint is placed; may change the direction of that hint only.
    TOnSelectHintDirection OnSelectHintDirection;

    void Loaded() override;

  private:
    void InstallHintWindow();
    void ApplyHintFont();

    THintDirection FHintDirection = hdUpRight;
    TColor FHintColor = clYellow;
    TColor FHintShadowColor = clPurple;
    std::unique_ptr<TFont> FHintFont;
    int FHintPauseTime = kDefaultHintPause;
};

// The direction that finally places a balloon, and its top-left corner.
struct TBalloonPlace {
    THintDirection Direction = hdUpRight;
    QPoint TopLeft;
};

// The balloon's size for a text rectangle of the given size.
QSize BalloonSize(const QSize& rect, THintDirection direction);

// Places a balloon for a text rectangle, trying the given direction first and
// handing over to the others so that it stays on the screen. A hand-over to a
// direction already tried is skipped; when none is left, the rule in hand
// places the balloon.
TBalloonPlace PlaceBalloonFrom(THintDirection first, const QPoint& cursor, const QSize& rect,
                               const QSize& screen);

// As the hint window places it: the component's direction, which its
// OnSelectHintDirection may change for this one hint (the stored direction
// is put back afterwards). Without a component, the defaults of TBulHint.
TBalloonPlace ChooseBalloonPlace(TBulHint* component, TControl* control, const QPoint& cursor,
                                 const QSize& rect, const QSize& screen);

// A balloon's fill and the colour of its dotted shadow.
struct TBalloonColours {
    TColor Fill = clYellow;
    TColor Shadow = clPurple;
};

// Draws a W x H balloon on a canvas that holds what lies beneath it.
void PaintBalloon(TCanvas& canvas, int W, int H, THintDirection direction, TBalloonColours colours,
                  const TFont& font, const QString& text);

class TNewHint : public THintWindow {
    Q_OBJECT
  public:
    explicit TNewHint(TComponent* AOwner);

    // The component whose settings are used, looked up at each activation.
    TBulHint* HintComponent = nullptr;
    // The direction of the hint being shown.
    THintDirection Direction = hdUpRight;

    void ShowBalloon(const QRect& Rect, const QString& Text) override;
    // The first TBulHint among the main window's components, or none.
    static TBulHint* FindHintComponent();
    TBalloonPlace PlaceBalloon(const QRect& Rect);
    // What was beneath the balloon; null where the display gives no copy,
    // and the balloon's surroundings are then left clear instead.
    const QImage& ScreenCopy() const { return FScreenCopy; }

  protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;

  private:
    std::unique_ptr<TBitmap> BackgroundBitmap;
    QImage FScreenCopy;
};
