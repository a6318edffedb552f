#pragma once
// The modal message dialogs: centred on the screen, waiting until they are
// closed while timers keep ticking.
#include <QMessageBox>
#include <QString>

// The program's message box: Qt's, hidden only once the compositor has shown
// its last picture (WindowSystem::SettleBeforeHide), however it is answered.
class TMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;
    void setVisible(bool visible) override;
};

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
using TMsgDlgButtons = unsigned;

// Returns the modal result of the button pressed (mrOk, mrYes, mrNo, mrCancel).
int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);

// The text a message box shows for msg: msg itself, or, when it would make the
// box taller than a screen, its two ends around " […] ".
QString MessageBoxText(const QString& msg);

// Shows a modal box above the window that opens it, centred on the screen,
// until it is answered; that window has the keyboard again afterwards. A
// screen reader hears its title as its name and msg, whole, as its description.
void ShowBoxOverOpener(QMessageBox& box, const QString& msg);
