/*
 * Shows a modal message box and turns the button pressed into an mr result. The type picks the
 * title and icon, the flags pick the buttons, and each button is kept with its result to be
 * matched after the box closes.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "platform/Buttons.h"

int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    QMessageBox box;
    switch (type) {
    case mtInformation:
        box.setWindowTitle("Information");
        box.setIcon(QMessageBox::Information);
        break;
    case mtConfirmation:
        box.setWindowTitle("Confirmation");
        box.setIcon(QMessageBox::Question);
        break;
    case mtWarning:
        box.setWindowTitle("Avertissement");
        box.setIcon(QMessageBox::Warning);
        break;
    case mtError:
        box.setWindowTitle("Erreur");
        box.setIcon(QMessageBox::Critical);
        break;
    default:
        box.setWindowTitle(QApplication::applicationName());
        break;
    }
    box.setText(msg);
    box.setAccessibleName(msg);
    std::vector<std::pair<QPushButton*, int>> results;
    auto add = [&](unsigned flag, const char* text, QMessageBox::ButtonRole role, int result) {
        if (!(buttons & flag)) return;
        QPushButton* b = box.addButton(QString::fromUtf8(text), role);
        b->setAccessibleName(QString::fromUtf8(text).remove('&'));
        results.emplace_back(b, result);
    };
    // The order of these calls decides the default button: with mbYes and mbNo it is Oui.
    add(mbYes, "&Oui", QMessageBox::YesRole, mrYes);
    add(mbNo, "&Non", QMessageBox::NoRole, mrNo);
    add(mbOK, "OK", QMessageBox::AcceptRole, mrOk);
    add(mbCancel, "Annuler", QMessageBox::RejectRole, mrCancel);
    if (!results.empty()) box.setDefaultButton(results.front().first);
    box.setWindowModality(Qt::ApplicationModal);
    // Sized before centring, which needs the final measures: a box 300 by 120 starts 150 left of
    // and 60 above the screen's centre.
    box.adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect g = s->geometry();
        box.move(g.center() - QPoint(box.width() / 2, box.height() / 2));
    }
    // The return value of exec is opaque for buttons added by text and role, hence the search by
    // clickedButton.
    box.exec();
    for (auto& [b, r] : results)
        if (box.clickedButton() == b) return r;
    // Closed by its close box or Escape.
    return (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrOk;
}
