#pragma once
// The link label: a label that behaves like a web link. A hand pointer,
// underlined text that takes ActiveColor while the left button is held on it,
// a click that opens its address with the desktop's default handler, and a
// one-item context menu, "Copier", that copies its text. Tab reaches it,
// and assistive technologies see a link named by its text.
#include "platform/components/Menus.h"
#include "platform/components/StdCtrls.h"

// The program's own cursor number of the pointing hand.
constexpr TCursor crHand = 5;

class TUrlLabel : public TLabel {
    Q_OBJECT
  public:
    explicit TUrlLabel(TComponent* AOwner);
    ~TUrlLabel() override;

    // The address opened on a click; when blank, the caption is opened.
    const QString& URL() const { return FUrl; }
    void SetURL(const QString& u) { FUrl = u; }
    TColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(TColor c) { FActiveColor = c; }

    void CopyClick(TObject* Sender);

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Click() override;

    // From the keyboard: Enter or Space opens the link, the menu key or
    // Shift+F10 its menu.
    void KeyDown(unsigned short& Key, TShiftState Shift) override;

  private:
    QString FUrl;
    TColor FSavedColor = clBlue;
    TColor FActiveColor = clPurple;
    TPopupMenu* FLinkMenu = nullptr;
    TMenuItem* FCopyItem = nullptr;
};
