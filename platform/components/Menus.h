#pragma once
// Pop-up menus on QMenu.
#include <QString>
#include <vector>

#include "platform/components/Classes.h"

class QMenu;

class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& c) { caption_ = c; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    TNotifyEvent OnClick;
    void Click() { Raise(OnClick, this); }

  private:
    QString caption_;
    bool enabled_ = true;
    bool visible_ = true;
};

class TPopupMenu : public TComponent {
  public:
    explicit TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}
    void Add(TMenuItem* item) { items_.push_back(item); }
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
    // Shows the menu at a screen point and runs the chosen item's click.
    void Popup(int X, int Y);

  private:
    std::vector<TMenuItem*> items_;
};
