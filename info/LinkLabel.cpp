#include "info/LinkLabel.h"

#include <QBitmap>
#include <QCursor>

#include "platform/Clipbrd.h"
#include "platform/Forms.h"
#include "platform/Shell.h"
#include "platform/SysUtils.h"
#include "resources/hand.xbm"
#include "resources/hand_mask.xbm"

QCursor LoadHandCursor() {
    const QSize size(hand_width, hand_height);
    return QCursor(QBitmap::fromData(size, hand_bits, QImage::Format_MonoLSB),
                   QBitmap::fromData(size, hand_mask_bits, QImage::Format_MonoLSB), hand_x_hot,
                   hand_y_hot);
}

TUrlLabel::TUrlLabel(TComponent* AOwner) : TLabel(AOwner) {
    // Every new link label enters the hand again, replacing what number 5 held.
    Screen->SetCursorShape(crHand, LoadHandCursor());
    SetCursor(crHand);
    activeColor_ = clPurple;
    Font().SetColor(clBlue);
    Font().SetStyle(fsUnderline);
    FLinkMenu = new TPopupMenu(this);
    FCopyItem = new TMenuItem(FLinkMenu);
    FCopyItem->SetCaption("Copier");
    FCopyItem->OnClick = [this](TObject* s) { CopyClick(s); };
    FLinkMenu->Add(FCopyItem);
    SetPopupMenu(FLinkMenu);
}

TUrlLabel::~TUrlLabel() {
    SetPopupMenu(nullptr);
    delete FLinkMenu;
}

void TUrlLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        FSavedColor = Font().Color();
        Font().SetColor(activeColor_);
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
    const QString target = Trim(url_).isEmpty() ? Caption() : url_;
    // Untrimmed, as given; a failure to open changes nothing.
    if (!Trim(target).isEmpty()) ShellOpen(target);
}

void TUrlLabel::CopyClick(TObject*) {
    Clipboard()->SetAsText(Caption());
}
