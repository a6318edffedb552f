/*
 * Draws labels, group boxes and lists on their own canvas, while the edit and the radio group wrap
 * QLineEdit and QRadioButton children. The wrappers watch their children through eventFilter, so
 * key handlers run before the Qt widget sees the key, and they copy font and colours down to them.
 * Key handlers get the key code by reference and take a key away by setting it to 0. A label's
 * automatic size is marked as pending when its font changes and is measured at once only while the
 * label is visible.
 */
#include "platform/components/StdCtrls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

// ---- TLabel

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

void TLabel::SetTabStop(bool v) {
    FTabStop = v;
    // Tab focus only: a click on a label does not move the focus to it.
    setFocusPolicy(v ? Qt::TabFocus : Qt::NoFocus);
}

void TLabel::KeyDown(unsigned short& Key, TShiftState Shift) {
    Raise(OnKeyDown, this, Key, Shift);
}

void TLabel::keyPressEvent(QKeyEvent* e) {
    unsigned short key = QtKeyToVirtualKey(e->key());
    // A key without a virtual code, or one held with Meta, is left to the parent widget.
    if (!key || (e->modifiers() & Qt::MetaModifier)) {
        e->ignore();
        return;
    }
    const TShiftState shift = ShiftStateOf(e->modifiers(), Qt::NoButton);
    SafeCall([&] { KeyDown(key, shift); });
    // KeyDown may have set key to 0; if it did not, nobody took the key and the parent widget gets
    // its turn.
    if (key) e->ignore();
}

void TLabel::SetAlignment(TAlignment a) {
    FAlignment = a;
    update();
}

void TLabel::SetAutoSize(bool v) {
    FAutoSize = v;
    // A fit still waiting must not change the size once automatic sizing is off.
    if (!v) SetSizePending(false);
    AdjustBounds();
}

void TLabel::SetTransparent(bool v) {
    FTransparent = v;
    update();
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!FAutoSize) return;
    // A hidden label keeps only the mark, so several font changes before it shows need not measure
    // the text each time.
    SetSizePending(true);
    if (isVisible()) SettleSize();
}

void TLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Bounds given outright stand, as they would after a fit already made.
    SetSizePending(false);
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TLabel::SettlePendingSize() {
    SetSizePending(false);
    if (!FAutoSize) return;
    TCanvas measure;
    measure.SetFont(Font());
    // An empty caption is 0 wide but keeps the height of one line, measured on a blank.
    QString text = Caption().isEmpty() ? QStringLiteral(" ") : Caption();
    QSize ext = measure.TextExtent(Caption());
    SetBounds(Left(), Top(), ext.width(), measure.TextHeight(text));
}

void TLabel::Paint() {
    TCanvas& c = Canvas();
    if (!FTransparent) {
        c.FillRect(ClientRect(), Color());
    }
    // A copy, so the grey does not stay in the label's own font.
    TFont f = Font();
    // A disabled label shows its text in the grey-text colour.
    if (!Enabled()) f.SetColor(clGrayText);
    c.SetFont(f);
    c.Brush.Style = bsClear;
    int w = c.TextWidth(Caption());
    // In a label 65 wide, text 41 wide starts at 12 when centred and at 24 when right-aligned;
    // with these two alignments, text wider than the label gets a negative x.
    int x = 0;
    if (FAlignment == taCenter)
        x = (Width() - w) / 2;
    else if (FAlignment == taRightJustify)
        x = Width() - w;
    c.TextOut(x, 0, Caption());
}

// ---- TEdit

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner), FEdit(new QLineEdit(this)) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    // Focus given to the TEdit goes to the line edit, which is why eventFilter watches the child
    // for keys and focus changes.
    setFocusProxy(FEdit);
    // Its own font from the start, not its parents': the line edit lays its
    // text out again at every font it takes, and the edit's is given to it
    // only when it shows.
    QFont own = FEdit->font();
    own.setResolveMask(QFont::AllPropertiesResolved);
    FEdit->setFont(own);
    FEdit->setGeometry(0, 0, Width(), Height());
    FEdit->installEventFilter(this);
    FEdit->setMaxLength(32767);
    SetColor(clWindow);
    FontChanged();
    QObject::connect(FEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString shown = CasedText(t);
        // setText emits textChanged again, and that nested call, finding the case already right,
        // does the notifying; returning here keeps OnChange to once per change. setText also puts
        // the cursor at the end, hence the saved position.
        if (shown != t) {
            int pos = FEdit->cursorPosition();
            FEdit->setText(shown);
            FEdit->setCursorPosition(pos);
            return;
        }
        UpdateAccessibleName();
        TextChanged();
        update();
        Raise(OnChange, this);
    });
}

QString TEdit::Caption() const {
    return FEdit->text();
}

void TEdit::SetCaption(const QString& s) {
    // Setting even the same text would move the cursor to the end and drop the selection.
    if (s != FEdit->text()) FEdit->setText(s);
}

void TEdit::BoundsChanged() {
    FEdit->setGeometry(0, 0, Width(), Height());
}

void TEdit::SetMaxLength(int n) {
    FMaxLength = qMax(0, n);
    // 0 stands for no limit of its own, which falls back to the 32767 set in the constructor.
    FEdit->setMaxLength(FMaxLength == 0 ? 32767 : FMaxLength);
}

void TEdit::SetCharCase(TEditCharCase c) {
    FCharCase = c;
    FEdit->setText(CasedText(FEdit->text()));
}

QString TEdit::CasedText(const QString& t) const {
    // One character at a time, so that the text keeps its length (ß stays ß).
    QString cased = t;
    for (QChar& ch : cased)
        ch = FCharCase == ecUpperCase ? ch.toUpper() : FCharCase == ecLowerCase ? ch.toLower() : ch;
    return cased;
}

int TEdit::SelStart() const {
    // The cursor may sit at either end of a selection, so the selection's own start is asked for.
    return FEdit->hasSelectedText() ? FEdit->selectionStart() : FEdit->cursorPosition();
}

void TEdit::ColorChanged() {
    QPalette p = FEdit->palette();
    p.setColor(QPalette::Base, ToQColor(Color()));
    FEdit->setPalette(p);
}

void TEdit::ApplyFont() {
    TWinControl::ApplyFont();
    FEdit->setFont(Font().ToQFont());
    QPalette p = FEdit->palette();
    p.setColor(QPalette::Text, ToQColor(Font().Color()));
    FEdit->setPalette(p);
}

void TEdit::SetAccessibleLabel(const TAccessibleLabel& label) {
    FAccessibleLabel = label.Name;
    setAccessibleDescription(label.Instruction);
    FEdit->setAccessibleDescription(label.Instruction);
    UpdateAccessibleName();
}

void TEdit::UpdateAccessibleName() {
    // Its label; without one the field's text, or what it is for while it is empty.
    QString name = !FAccessibleLabel.isEmpty() ? FAccessibleLabel
                   : Text().isEmpty()          ? Hint()
                                               : Text();
    setAccessibleName(name);
    FEdit->setAccessibleName(name);
}

// A key press goes to KeyDown with the key code, then to KeyPress with the character, then to the
// line edit. Either handler can stop it, KeyDown by a key of 0 and KeyPress by a null character.
bool TEdit::eventFilter(QObject* o, QEvent* e) {
    if (o == FEdit && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        unsigned short key = QtKeyToVirtualKey(k->key());
        if (key) {
            SafeCall([&] { KeyDown(key, ShiftStateOf(k->modifiers(), Qt::NoButton)); });
            // A handler that takes the key away leaves the editor untouched.
            if (key == 0) return true;
        }
        QString t = k->text();
        // Only a single typed character goes to KeyPress; Enter and combinations with Ctrl or Alt
        // have had their KeyDown and go straight on to the editor.
        if (t.size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) {
            QChar c = t.at(0);
            QChar before = c;
            SafeCall([&] { KeyPress(c); });
            if (c.isNull()) return true;
            if (c != before) {
                // The handler replaced the character: type the new one instead.
                QKeyEvent replaced(QEvent::KeyPress, k->key(), k->modifiers(), QString(c));
                // With the filter off, the replacement goes directly to the editor; otherwise it
                // would pass through KeyDown and KeyPress a second time. If KeyPress turns 'a'
                // into 'b', only 'b' is typed and the original event is swallowed.
                FEdit->removeEventFilter(this);
                QApplication::sendEvent(FEdit, &replaced);
                FEdit->installEventFilter(this);
                return true;
            }
        }
    }
    if (o == FEdit && e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        unsigned short key = QtKeyToVirtualKey(k->key());
        if (key) SafeCall([&] { KeyUp(key, ShiftStateOf(k->modifiers(), Qt::NoButton)); });
    }
    if (o == FEdit && e->type() == QEvent::FocusIn) Raise(OnEnter, this);
    if (o == FEdit && e->type() == QEvent::FocusOut) Raise(OnExit, this);
    return TWinControl::eventFilter(o, e);
}

// ---- TGroupBox

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 105);
    SetParentColor(true);
}

void TGroupBox::Paint() {
    TCanvas& c = Canvas();
    c.FillRect(ClientRect(), Color());
    c.SetFont(Font());
    int h = c.TextHeight("0");
    // The frame's top edge runs through the middle of the caption: with text 16 high it starts at
    // y 7, and the height shrinks by the same 7, so the bottom stays on the control's edge.
    QRect r(0, h / 2 - 1, Width(), Height() - (h / 2 - 1));
    // An etched frame: a shadow line with a light line inside and below it.
    QRect outer = r;
    Frame3D(c, outer, clBtnShadow, clBtnHighlight, 1);
    Frame3D(c, outer, clBtnHighlight, clBtnShadow, 1);
    if (!Caption().isEmpty()) {
        TFont f = Font();
        if (!Enabled()) f.SetColor(clGrayText);
        c.SetFont(f);
        // A solid brush in the group's colour lets the caption cover the frame line behind it.
        c.Brush.Color = Color();
        c.Brush.Style = bsSolid;
        c.TextOut(8, 0, Caption());
    }
}

// ---- TRadioGroup

TRadioGroup::TRadioGroup(TComponent* AOwner) : TGroupBox(AOwner) {}

void TRadioGroup::StyleButton(QRadioButton* b) {
    b->setFont(Font().ToQFont());
    QPalette p = b->palette();
    p.setColor(QPalette::WindowText, ToQColor(Font().Color()));
    p.setColor(QPalette::Window, ToQColor(Color()));
    b->setPalette(p);
    b->setAutoFillBackground(false);
}

void TRadioGroup::SetItems(const QStringList& items) {
    // The old buttons go first; the chosen index outlives them and is applied to the new ones
    // below, unless it no longer fits: index 2 with two new items becomes -1.
    qDeleteAll(FButtons);
    FButtons.clear();
    FItems = items;
    for (int i = 0; i < FItems.size(); ++i) {
        // Exclusive, so that assistive technologies see a group of radio buttons.
        auto* b = new QRadioButton(FItems[i], this);
        FButtons.append(b);
        b->setAccessibleName(FItems[i]);
        b->installEventFilter(this);
        StyleButton(b);
        QObject::connect(b, &QRadioButton::clicked, this, [this, i] {
            SafeCall([this, i] {
                SetItemIndex(i);
                Click();
            });
        });
    }
    if (FItemIndex >= FItems.size()) FItemIndex = -1;
    SetItemIndex(FItemIndex);
    // Placed before they are shown: a button shown without a size is sized
    // to its text first, for nothing.
    ArrangeButtons();
    for (QRadioButton* b : FButtons)
        b->show();
}

void TRadioGroup::SetColumns(int c) {
    // At least one column, since ArrangeButtons divides by the number.
    FColumns = qBound(1, c, 16);
    ArrangeButtons();
}

// Setting the index from code runs no Click, because setChecked does not emit clicked; the clicked
// handler and MoveChoice call Click themselves afterwards. An index out of range means no choice.
void TRadioGroup::SetItemIndex(int i) {
    if (i < -1 || i >= FItems.size()) i = -1;
    FItemIndex = i;
    for (int k = 0; k < FButtons.size(); ++k) {
        QRadioButton* b = FButtons[k];
        if (k == i || !b->isChecked()) {
            b->setChecked(k == i);
        } else {
            // An exclusive button refuses to be unchecked: with no choice, none is.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
    UpdateTabStop();
}

void TRadioGroup::UpdateTabStop() {
    // Tab stops at just one button, the chosen one or else the first; the others take the focus by
    // mouse, and the arrow keys move between them.
    const int stop = FItemIndex >= 0 ? FItemIndex : 0;
    for (int k = 0; k < FButtons.size(); ++k)
        FButtons[k]->setFocusPolicy(k == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TRadioGroup::MoveChoice(int step) {
    const int n = int(FButtons.size());
    int from = int(FButtons.indexOf(qobject_cast<QRadioButton*>(QApplication::focusWidget())));
    if (from < 0) from = FItemIndex >= 0 ? FItemIndex : 0;
    // Adding n before the second remainder wraps a negative step: from 0 by -1 with three buttons
    // gives -1, then 2. n is not 0 here, because eventFilter calls this only for a button of the
    // group.
    const int to = ((from + step) % n + n) % n;
    SetItemIndex(to);
    FButtons[to]->setFocus(Qt::TabFocusReason);
    Click();
}

bool TRadioGroup::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && FButtons.contains(qobject_cast<QRadioButton*>(o))) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            switch (k->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
                SafeCall([this] { MoveChoice(-1); });
                // Consumed, so that QRadioButton's own arrow handling does not move the choice
                // again.
                return true;
            case Qt::Key_Down:
            case Qt::Key_Right:
                SafeCall([this] { MoveChoice(1); });
                return true;
            default:
                break;
            }
        }
    }
    return TGroupBox::eventFilter(o, e);
}

void TRadioGroup::FontChanged() {
    TGroupBox::FontChanged();
    for (QRadioButton* b : FButtons)
        StyleButton(b);
    ArrangeButtons();
}

void TRadioGroup::ColorChanged() {
    TGroupBox::ColorChanged();
    for (QRadioButton* b : FButtons)
        StyleButton(b);
}

void TRadioGroup::ArrangeButtons() {
    // Without buttons perCol would be 0, and the space below is divided by it.
    if (FButtons.isEmpty()) return;
    TCanvas measure;
    measure.SetFont(Font());
    int textHeight = measure.TextHeight("0");
    // Rounded up, and columns fill from top to bottom: five buttons in two columns give three per
    // column, so button 4 lands in column 1, row 1.
    int perCol = (int(FButtons.size()) + FColumns - 1) / FColumns;
    int buttonWidth = (Width() - 10) / FColumns;
    int space = Height() - textHeight - 5;
    int buttonHeight = space / perCol;
    // Height left over by the division is split, half of it above: height 105, text 16 and five
    // rows give space 84, buttons 16 high, 4 left over and a top margin of 19.
    int topMargin = textHeight + 1 + (space % perCol) / 2;
    for (int i = 0; i < FButtons.size(); ++i) {
        int col = i / perCol, row = i % perCol;
        FButtons[i]->setGeometry(col * buttonWidth + 8, row * buttonHeight + topMargin, buttonWidth,
                                 buttonHeight);
    }
}

// ---- TListBox

TListBox::TListBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 121, 97);
    SetColor(clWindow);
    SetTabStop(true);
}

void TListBox::Paint() {
    TCanvas& c = Canvas();
    c.FillRect(ClientRect(), Color());
    c.SetFont(Font());
    int h = c.TextHeight("0");
    // Rows that would begin below the bottom edge are skipped, so a long list costs no more to
    // paint than what shows.
    for (int i = 0, y = 2; i < FItems.Count() && y < Height(); ++i, y += h)
        c.TextOut(2, y, FItems.Strings(i));
}
