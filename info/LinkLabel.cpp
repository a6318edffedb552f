#include "info/LinkLabel.h"

#include "platform/components/Accessible.h"
#include "platform/components/Forms.h"
#include "platform/components/Shortcuts.h"
#include "platform/system/Clipbrd.h"
#include "platform/system/Shell.h"
#include "platform/system/SysUtils.h"
#include "resources/hand.xbm"
#include "resources/hand_mask.xbm"

TUrlLabel::TUrlLabel(TComponent* AOwner) : TLabel(AOwner) {
    // Every new link label enters the pointing hand (hot spot on the index
    // finger's tip) again, replacing what number 5 held.
    Screen->SetCursorShape(crHand, CreateCursorFromBits({.Width = hand_width,
                                                         .Height = hand_height,
                                                         .Bits = hand_bits,
                                                         .Mask = hand_mask_bits,
                                                         .HotX = hand_x_hot,
                                                         .HotY = hand_y_hot}));
    SetCursor(crHand);
    FActiveColor = clPurple;
    Font().SetColor(clBlue);
    Font().SetStyle(fsUnderline);
    FLinkMenu = new TPopupMenu(this);
    FCopyItem = new TMenuItem(FLinkMenu);
    FCopyItem->SetCaption("Copier");
    FCopyItem->OnClick = [this](TObject* s) { CopyClick(s); };
    FLinkMenu->Add(FCopyItem);
    SetPopupMenu(FLinkMenu);
    // Tab reaches it, a click does not take the keyboard from where it is.
    SetTabStop(true);
    Accessible::SetRole(this, QAccessible::Link);
    Accessible::AddKeys(this, {ShortCutToText(ShortCut(VK_RETURN, 0))});
}

TUrlLabel::~TUrlLabel() {
    SetPopupMenu(nullptr);
    delete FLinkMenu;
}

void TUrlLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        FSavedColor = Font().Color();
        Font().SetColor(FActiveColor);
    }
    TLabel::MouseDown(Button, Shift, X, Y);
}

void TUrlLabel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The press grabbed the mouse, so this comes even after a release outside.
    if (Button == mbLeft) Font().SetColor(FSavedColor);
    TLabel::MouseUp(Button, Shift, X, Y);
}

void TUrlLabel::Click() {
    TLabel::Click();
    const QString target = Trim(FUrl).isEmpty() ? Caption() : FUrl;
    // Untrimmed, as given; a failure to open changes nothing.
    if (!Trim(target).isEmpty()) ShellOpen(target);
}

void TUrlLabel::KeyDown(unsigned short& Key, TShiftState Shift) {
    TLabel::KeyDown(Key, Shift);
    const bool open = Shift == 0 && (Key == VK_RETURN || Key == VK_SPACE);
    const bool menu = (Key == VK_APPS && Shift == 0) || (Key == VK_F10 && Shift == ssShift);
    if (open) {
        Key = 0;
        Click();
    } else if (menu && PopupMenu()) {
        Key = 0;
        // Under the link's text, where the pointer would have opened it.
        const QPoint at = ClientToScreen(QPoint(0, Height()));
        PopupMenu()->Popup(at.x(), at.y(), true);
    }
}

void TUrlLabel::CopyClick(TObject*) {
    Clipboard()->SetAsText(Caption());
}
