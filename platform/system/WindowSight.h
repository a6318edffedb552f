#pragma once
// Whether anybody can see a top-level window: shown, not minimised, exposed by
// the window system and, on X11, not fully covered by other windows. What only
// moves for the eye (a scrolling caption, a live gauge) sleeps while its window
// can't be seen and catches up when it can again.
#include <QObject>
#include <functional>

class QWidget;

class TWindowSight : public QObject {
    Q_OBJECT
  public:
    // The sight of widget's top-level window, made on first use and freed
    // with the window.
    static TWindowSight* Of(QWidget* widget);
    // Whether this is the sight of widget's window (a widget moved to
    // another window needs that window's).
    bool IsOf(const QWidget* widget) const;
    bool Seen() const;
    // Calls f once, the next time the window can be seen (at once when it can
    // now), unless context is gone by then.
    void WhenSeen(QObject* context, std::function<void()> f);

  signals:
    void SeenChanged(bool seen);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit TWindowSight(QWidget* window);
    // Asks the X server to say when the window is fully covered or shows again.
    void WatchCoverage();
    void Update();
    friend class TCoverageFilter;
    void SetCovered(bool covered);

    QWidget* FWindow;
    bool FSeen = false;
    bool FCovered = false;
    unsigned FWatchedWindow = 0;
};
