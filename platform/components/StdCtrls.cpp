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

void TLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    update();
}

void TLabel::SetAutoSize(bool v) {
    autoSize_ = v;
    AdjustBounds();
}

void TLabel::SetTransparent(bool v) {
    transparent_ = v;
    update();
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!autoSize_) return;
    TCanvas measure;
    measure.SetFont(Font());
    QString text = Caption().isEmpty() ? QStringLiteral(" ") : Caption();
    QSize ext = measure.TextExtent(Caption());
    SetBounds(Left(), Top(), ext.width(), measure.TextHeight(text));
}

void TLabel::Paint() {
    TCanvas& c = Canvas();
    if (!transparent_) {
        c.FillRect(ClientRect(), Color());
    }
    TFont f = Font();
    // A disabled label shows its text in the grey-text colour.
    if (!Enabled()) f.SetColor(clGrayText);
    c.SetFont(f);
    c.Brush.Style = bsClear;
    int w = c.TextWidth(Caption());
    int x = 0;
    if (alignment_ == taCenter)
        x = (Width() - w) / 2;
    else if (alignment_ == taRightJustify)
        x = Width() - w;
    c.TextOut(x, 0, Caption());
}

// ---- TEdit

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner), edit_(new QLineEdit(this)) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    setFocusProxy(edit_);
    edit_->setGeometry(0, 0, Width(), Height());
    edit_->installEventFilter(this);
    edit_->setMaxLength(32767);
    SetColor(clWindow);
    FontChanged();
    QObject::connect(edit_, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString shown = CasedText(t);
        if (shown != t) {
            int pos = edit_->cursorPosition();
            edit_->setText(shown);
            edit_->setCursorPosition(pos);
            return;
        }
        syncing_ = true;
        TControl::SetCaption(t);
        syncing_ = false;
        Raise(OnChange, this);
    });
}

void TEdit::SetCaption(const QString& s) {
    if (syncing_) return;
    if (s != edit_->text()) edit_->setText(s);
}

void TEdit::BoundsChanged() {
    edit_->setGeometry(0, 0, Width(), Height());
}

void TEdit::SetMaxLength(int n) {
    maxLength_ = qMax(0, n);
    edit_->setMaxLength(maxLength_ == 0 ? 32767 : maxLength_);
}

void TEdit::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    edit_->setText(CasedText(edit_->text()));
}

QString TEdit::CasedText(const QString& t) const {
    // One character at a time, so that the text keeps its length (ß stays ß).
    QString cased = t;
    for (QChar& ch : cased)
        ch = charCase_ == ecUpperCase ? ch.toUpper() : charCase_ == ecLowerCase ? ch.toLower() : ch;
    return cased;
}

int TEdit::SelStart() const {
    return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
}

void TEdit::ColorChanged() {
    QPalette p = edit_->palette();
    p.setColor(QPalette::Base, ToQColor(Color()));
    edit_->setPalette(p);
}

void TEdit::FontChanged() {
    TWinControl::FontChanged();
    edit_->setFont(Font().ToQFont());
    QPalette p = edit_->palette();
    p.setColor(QPalette::Text, ToQColor(Font().Color()));
    edit_->setPalette(p);
}

void TEdit::SetAccessibleLabel(const QString& name, const QString& instruction) {
    accessibleLabel_ = name;
    setAccessibleDescription(instruction);
    edit_->setAccessibleDescription(instruction);
    UpdateAccessibleName();
}

void TEdit::UpdateAccessibleName() {
    // Its label; without one the field's text, or what it is for while it is empty.
    QString name = !accessibleLabel_.isEmpty() ? accessibleLabel_
                   : Text().isEmpty()          ? Hint()
                                               : Text();
    setAccessibleName(name);
    edit_->setAccessibleName(name);
}

bool TEdit::eventFilter(QObject* o, QEvent* e) {
    if (o == edit_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        unsigned short key = QtKeyToVirtualKey(k->key());
        if (key) {
            SafeCall([&] { KeyDown(key, ShiftStateOf(k->modifiers(), Qt::NoButton)); });
            // A handler that takes the key away leaves the editor untouched.
            if (key == 0) return true;
        }
        QString t = k->text();
        if (t.size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) {
            QChar c = t.at(0);
            QChar before = c;
            SafeCall([&] { KeyPress(c); });
            if (c.isNull()) return true;
            if (c != before) {
                // The handler replaced the character: type the new one instead.
                QKeyEvent replaced(QEvent::KeyPress, k->key(), k->modifiers(), QString(c));
                edit_->removeEventFilter(this);
                QApplication::sendEvent(edit_, &replaced);
                edit_->installEventFilter(this);
                return true;
            }
        }
    }
    if (o == edit_ && e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        unsigned short key = QtKeyToVirtualKey(k->key());
        if (key) SafeCall([&] { KeyUp(key, ShiftStateOf(k->modifiers(), Qt::NoButton)); });
    }
    if (o == edit_ && e->type() == QEvent::FocusIn) Raise(OnEnter, this);
    if (o == edit_ && e->type() == QEvent::FocusOut) Raise(OnExit, this);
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
    QRect r(0, h / 2 - 1, Width(), Height() - (h / 2 - 1));
    // An etched frame: a shadow line with a light line inside and below it.
    QRect outer = r;
    Frame3D(c, outer, clBtnShadow, clBtnHighlight, 1);
    Frame3D(c, outer, clBtnHighlight, clBtnShadow, 1);
    if (!Caption().isEmpty()) {
        TFont f = Font();
        if (!Enabled()) f.SetColor(clGrayText);
        c.SetFont(f);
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
    qDeleteAll(buttons_);
    buttons_.clear();
    items_ = items;
    for (int i = 0; i < items_.size(); ++i) {
        // Exclusive, so that assistive technologies see a group of radio buttons.
        auto* b = new QRadioButton(items_[i], this);
        buttons_.append(b);
        b->setAccessibleName(items_[i]);
        b->installEventFilter(this);
        StyleButton(b);
        QObject::connect(b, &QRadioButton::clicked, this, [this, i] {
            SafeCall([this, i] {
                SetItemIndex(i);
                Click();
            });
        });
        b->show();
    }
    if (itemIndex_ >= items_.size()) itemIndex_ = -1;
    SetItemIndex(itemIndex_);
    ArrangeButtons();
}

void TRadioGroup::SetColumns(int c) {
    columns_ = qBound(1, c, 16);
    ArrangeButtons();
}

void TRadioGroup::SetItemIndex(int i) {
    if (i < -1 || i >= items_.size()) i = -1;
    itemIndex_ = i;
    for (int k = 0; k < buttons_.size(); ++k) {
        QRadioButton* b = buttons_[k];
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
    const int stop = itemIndex_ >= 0 ? itemIndex_ : 0;
    for (int k = 0; k < buttons_.size(); ++k)
        buttons_[k]->setFocusPolicy(k == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TRadioGroup::MoveChoice(int step) {
    const int n = int(buttons_.size());
    int from = int(buttons_.indexOf(qobject_cast<QRadioButton*>(QApplication::focusWidget())));
    if (from < 0) from = itemIndex_ >= 0 ? itemIndex_ : 0;
    const int to = ((from + step) % n + n) % n;
    SetItemIndex(to);
    buttons_[to]->setFocus(Qt::TabFocusReason);
    Click();
}

bool TRadioGroup::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && buttons_.contains(qobject_cast<QRadioButton*>(o))) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            switch (k->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
                SafeCall([this] { MoveChoice(-1); });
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
    for (QRadioButton* b : buttons_)
        StyleButton(b);
    ArrangeButtons();
}

void TRadioGroup::ColorChanged() {
    TGroupBox::ColorChanged();
    for (QRadioButton* b : buttons_)
        StyleButton(b);
}

void TRadioGroup::ArrangeButtons() {
    if (buttons_.isEmpty()) return;
    TCanvas measure;
    measure.SetFont(Font());
    int textHeight = measure.TextHeight("0");
    int perCol = (int(buttons_.size()) + columns_ - 1) / columns_;
    int buttonWidth = (Width() - 10) / columns_;
    int space = Height() - textHeight - 5;
    int buttonHeight = space / perCol;
    int topMargin = textHeight + 1 + (space % perCol) / 2;
    for (int i = 0; i < buttons_.size(); ++i) {
        int col = i / perCol, row = i % perCol;
        buttons_[i]->setGeometry(col * buttonWidth + 8, row * buttonHeight + topMargin, buttonWidth,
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
    for (int i = 0, y = 2; i < items_.Count() && y < Height(); ++i, y += h)
        c.TextOut(2, y, items_.Strings(i));
}
