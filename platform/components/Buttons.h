#pragma once
// Push buttons with a picture, and the flat tool-bar button.
#include <QImage>

#include "platform/components/Controls.h"

class QPushButton;

// What a button of a modal form gives back when it closes the form.
enum TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

// A window that a button's modal result ends (a form shown modally); the
// buttons know no more of the windows than this.
class TModalResultTarget {
  public:
    virtual ~TModalResultTarget() = default;
    virtual void SetModalResult(int r) = 0;
};

enum TBitBtnKind { bkCustom, bkOK };

class TBitBtn : public TWinControl {
    Q_OBJECT
  public:
    explicit TBitBtn(TComponent* AOwner);
    // bkOK: caption "OK", the OK glyph, default button, modal result mrOk.
    void SetKind(TBitBtnKind k);
    // The glyph of every OK button made after the call (the tick). The
    // program gives it once at start-up: its pictures live above this layer.
    static void SetOkGlyph(const TPicture& glyph);
    void SetGlyph(const TPicture& glyph);
    // The default button is pressed by Enter anywhere in its form.
    bool Default() const { return FDefault; }
    void SetDefault(bool d);
    void SetModalResult(int r) { FModalResult = r; }
    QPushButton* Button() const { return FButton; }

    void Click() override;

  protected:
    void TextChanged() override;
    void FontChanged() override;
    void BoundsChanged() override;
    void UpdateAccessibleName() override;

  private:
    QPushButton* FButton;
    bool FDefault = false;
    int FModalResult = mrNone;
};

// The flat tool-bar button: a picture, an optional caption under it, a
// raised rim while the pointer is over it and a sunken one while pressed.
class TOfficeButton : public TGraphicControl {
    Q_OBJECT
  public:
    explicit TOfficeButton(TComponent* AOwner);
    // The picture; the second one, when given, is shown while the button is disabled.
    void SetGlyph(const TPicture& glyph);
    void SetDisabledGlyph(const TPicture& glyph);
    // Pictures in shades of grey until the pointer comes over the button.
    void SetMonoDisplay(bool v);
    void SetShowBevel(bool v);
    void SetPopupMark(bool v) { FPopupMark = v; }

  protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void UpdateAccessibleName() override;

  private:
    TPicture FGlyph, FDisabledGlyph;
    bool FMonoDisplay = false, FShowBevel = true, FPopupMark = false;
    bool FHot = false, FDown = false;
};
