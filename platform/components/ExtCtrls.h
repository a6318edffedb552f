#pragma once
// The message-based timer, panels, images and the other extended controls.
#include <QImage>
#include <QTimer>

#include "platform/components/Controls.h"

// Starts the Qt timer under a TTimer and says whether it runs. Like the clock,
// it can be replaced (a test plays a desktop with no timer left to give); an
// empty function restores Qt's own start.
using TTimerStarter = std::function<bool(QTimer& timer, int interval)>;
void SetTimerStarter(TTimerStarter starter);

// Ticks on the user-interface thread through the message loop; expiries
// missed while the thread was busy arrive as one tick.
class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    int Interval() const { return FInterval; }
    void SetInterval(int ms);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool e);
    void SetOnTimer(TNotifyEvent e);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    // True while the timer really runs.
    bool Active() const;
    // For a timer that only keeps something on the screen current: it sleeps
    // while window can't be seen (hidden, minimised, covered), Enabled
    // unchanged, and when the window can be seen again wake is called with
    // the time slept, in ms, before the timer runs on.
    void SleepWhileUnseen(QWidget* window, std::function<void(qint64 slept)> wake);

  private:
    // Restarts the timer after any change; raises EOutOfResources ("Pas assez
    // de timers disponibles") when the timer can't be had.
    void UpdateTimer();
    QTimer* FTimer;
    int FInterval = 1000;
    bool FEnabled = true;
    bool FAsleep = false;
    TNotifyEvent FOnTimer;
};

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNone, bsSingle };

class TPanel : public TCustomControl {
    Q_OBJECT
  public:
    explicit TPanel(TComponent* AOwner);
    void SetBevelInner(TBevelCut b);
    void SetBevelOuter(TBevelCut b);
    void SetBevelWidth(int w);
    void SetBorderWidth(int w);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle b);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);

  protected:
    void Paint() override;

  private:
    TBevelCut FBevelInner = bvNone, FBevelOuter = bvRaised;
    int FBevelWidth = 1, FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    TAlignment FAlignment = taCenter;
};

// A picture drawn at its own size from the top-left corner, clipped to the control.
class TImage : public TGraphicControl {
    Q_OBJECT
  public:
    explicit TImage(TComponent* AOwner);
    // The design's pixels; the versions for scaled screens come with the picture.
    const QImage& Picture() const { return FPicture.Image(); }
    void SetPicture(const TPicture& picture);
    void SetStretch(bool s);

  protected:
    void Paint() override;

  private:
    TPicture FPicture;
    bool FStretch = false;
};
