#pragma once
// Pop-up menus on QMenu.
#include <QString>
#include <vector>

#include "platform/components/Classes.h"

class QMenu;

class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& c) { FCaption = c; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool e) { FEnabled = e; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    TNotifyEvent OnClick;
    void Click() { Raise(OnClick, this); }

  private:
    QString FCaption;
    bool FEnabled = true;
    bool FVisible = true;
};

class TPopupMenu : public TComponent {
  public:
    explicit TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}
    void Add(TMenuItem* item) { FItems.push_back(item); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int i) const { return FItems.at(static_cast<size_t>(i)); }
    // Shows the menu at a screen point and runs the chosen item's click.
    // Opened from the keyboard, its first item is chosen at once, as the
    // desktop's menus are, so that a screen reader says it.
    void Popup(int X, int Y, bool fromKeyboard = false);

  private:
    // Shown in the order added; nothing here deletes the items, so each must stay alive as long as
    // the menu may show it.
    std::vector<TMenuItem*> FItems;
};
