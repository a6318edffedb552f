#include "info/LinkLabel.h"

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QtMath>

#include "platform/components/Accessible.h"
#include "platform/components/Forms.h"
#include "platform/system/Clipbrd.h"
#include "platform/system/Shell.h"
#include "platform/system/SysUtils.h"
#include "resources/hand.xbm"
#include "resources/hand_mask.xbm"

QCursor LoadHandCursor() {
    // A colour cursor made from the bitmap and its mask: a cursor made from
    // bitmaps comes out empty on Wayland. Black where both bits are set,
    // white where only the mask is, clear elsewhere; at the screen's scale,
    // pixel for pixel, so it keeps its size and its crisp outline.
    const QSize size(hand_width, hand_height);
    const QImage bits = QBitmap::fromData(size, hand_bits, QImage::Format_MonoLSB).toImage();
    const QImage mask = QBitmap::fromData(size, hand_mask_bits, QImage::Format_MonoLSB).toImage();
    QImage argb(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // A set bit reads as black (colour 1) in a bitmap's image.
            const bool inMask = mask.pixelIndex(x, y) == 1, black = bits.pixelIndex(x, y) == 1;
            argb.setPixel(x, y, !inMask ? 0u : black ? 0xff000000u : 0xffffffffu);
        }
    QScreen* screen = QGuiApplication::primaryScreen();
    const int scale = screen ? qMax(1, qCeil(screen->devicePixelRatio())) : 1;
    QPixmap pixmap = QPixmap::fromImage(argb.scaled(size * scale));
    pixmap.setDevicePixelRatio(scale);
    return QCursor(pixmap, hand_x_hot, hand_y_hot);
}

TUrlLabel::TUrlLabel(TComponent* AOwner) : TLabel(AOwner) {
    // Every new link label enters the hand again, replacing what number 5 held.
    Screen->SetCursorShape(crHand, LoadHandCursor());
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
    setFocusPolicy(Qt::TabFocus);
    Accessible::SetRole(this, QAccessible::Link);
    Accessible::AddKeys(this, {QKeySequence(Qt::Key_Return).toString()});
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

void TUrlLabel::keyPressEvent(QKeyEvent* e) {
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool open =
        mods == Qt::NoModifier &&
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space);
    const bool menu = (e->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
                      (e->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
    if (open) {
        SafeCall([this] { Click(); });
    } else if (menu && PopupMenu()) {
        // Under the link's text, where the pointer would have opened it.
        const QPoint at = mapToGlobal(QPoint(0, height()));
        SafeCall([this, at] { PopupMenu()->Popup(at.x(), at.y(), true); });
    } else {
        TLabel::keyPressEvent(e);
        return;
    }
    e->accept();
}

void TUrlLabel::CopyClick(TObject*) {
    Clipboard()->SetAsText(Caption());
}
