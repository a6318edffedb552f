#pragma once
// Stock controls: label, edit, group box, radio group, list box.
#include <QKeyEvent>
#include <QStringList>

#include "platform/components/Controls.h"
#include "platform/system/StringList.h"

class QLineEdit;
class QRadioButton;

class TLabel : public TGraphicControl {
    Q_OBJECT
  public:
    explicit TLabel(TComponent* AOwner);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    // A label that Tab reaches (a link) takes the keyboard from Tab only,
    // never from a click, and its keys raise KeyDown. A key that KeyDown
    // leaves (Key not set to 0), or one held with the logo key (the
    // desktop's), travels on to its parents and its form.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v);

    TKeyEvent OnKeyDown;
    virtual void KeyDown(unsigned short& Key, TShiftState Shift);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void Paint() override;
    void TextChanged() override { AdjustBounds(); }
    void FontChanged() override;
    // Sizes the label to its text when AutoSize is on: at once if it can be
    // seen, otherwise once its size is read or it is about to show.
    void AdjustBounds();
    void SettlePendingSize() override;

  private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    bool FTransparent = false;
    bool FTabStop = false;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TEdit : public TWinControl {
    Q_OBJECT
  public:
    explicit TEdit(TComponent* AOwner);
    // 0: no limit.
    void SetMaxLength(int n);
    void SetCharCase(TEditCharCase c);
    int SelStart() const;
    void Clear() { SetCaption(QString()); }
    QLineEdit* LineEdit() const { return FEdit; }
    // What the field is for, as assistive technologies name it whatever it
    // holds, and the instruction they read with it.
    struct TAccessibleLabel {
        QString Name;
        QString Instruction;
    };
    void SetAccessibleLabel(const TAccessibleLabel& label);

    TNotifyEvent OnChange;

    // The text is the line editor's alone.
    QString Caption() const override;
    void SetCaption(const QString& s) override;

  protected:
    void ColorChanged() override;
    void ApplyFont() override;
    void UpdateAccessibleName() override;
    void BoundsChanged() override;
    // The inner line editor's keys raise the key handlers in the filter; what
    // it leaves reaches the edit only to travel on to the form.
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
    void keyReleaseEvent(QKeyEvent* e) override { e->ignore(); }

  private:
    QString CasedText(const QString& t) const;
    QLineEdit* FEdit;
    int FMaxLength = 0;
    TEditCharCase FCharCase = ecNormal;
    QString FAccessibleLabel;
};

class TGroupBox : public TCustomControl {
    Q_OBJECT
  public:
    explicit TGroupBox(TComponent* AOwner);

  protected:
    void Paint() override;
};

class TRadioGroup : public TGroupBox {
    Q_OBJECT
  public:
    explicit TRadioGroup(TComponent* AOwner);
    const QStringList& Items() const { return FItems; }
    void SetItems(const QStringList& items);
    void SetColumns(int c);
    // -1: no item chosen.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int i);
    QRadioButton* Button(int i) const { return FButtons.value(i); }

  protected:
    void BoundsChanged() override { ArrangeButtons(); }
    void FontChanged() override;
    void ColorChanged() override;
    // The keyboard of a radio group: the arrows move the choice.
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void ArrangeButtons();
    void StyleButton(QRadioButton* b);
    // One tab stop for the whole group: the chosen item, or the first.
    void UpdateTabStop();
    // Chooses the item step places from the one with the focus, wrapping
    // round, gives it the focus and raises OnClick.
    void MoveChoice(int step);
    QStringList FItems;
    QList<QRadioButton*> FButtons;
    int FColumns = 1;
    int FItemIndex = -1;
};

// A list of lines in a window; here it only serves as a list that is never shown.
class TListBox : public TCustomControl {
    Q_OBJECT
  public:
    explicit TListBox(TComponent* AOwner);
    TStringList& Items() { return FItems; }
    void Clear() {
        FItems.Clear();
        update();
    }

  protected:
    void Paint() override;

  private:
    TStringList FItems;
};
