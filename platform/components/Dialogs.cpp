#include "platform/components/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/components/Buttons.h"
#include "platform/system/WindowSystem.h"

// A box taller than the screen hides its buttons. A text that long can only
// come from a huge paste into the name (or a path as long as the system
// allows): its middle is left out on screen, so that the question at its end
// stays, while the accessible name keeps it whole.
QString MessageBoxText(const QString& msg) {
    constexpr qsizetype kMaxShownChars = 600;
    if (msg.size() <= kMaxShownChars) return msg;
    const qsizetype half = kMaxShownChars / 2;
    qsizetype head = half, tail = msg.size() - half;
    // Never split a character written as a surrogate pair.
    if (msg[head - 1].isHighSurrogate()) --head;
    if (msg[tail].isLowSurrogate()) ++tail;
    return msg.left(head) + QStringLiteral(" […] ") + msg.mid(tail);
}

void ShowBoxOverOpener(QMessageBox& box) {
    // Not a child widget of the window (it would take its font and colours),
    // but its transient child: above it, and the keyboard back to it after.
    QWidget* opener = WindowSystem::OpeningWindow(&box);
    WindowSystem::SetTransientParent(&box, opener);
    WindowSystem::GuardFixedFrame(&box);
    box.adjustSize();
    WindowSystem::CentreTopLevel(&box);
    box.exec();
    WindowSystem::Activate(opener);
}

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
    // The text may hold a player's name: shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageBoxText(msg));
    box.setAccessibleName(msg);
    std::vector<std::pair<QPushButton*, int>> results;
    auto add = [&](unsigned flag, const char* text, QMessageBox::ButtonRole role, int result) {
        if (!(buttons & flag)) return;
        QPushButton* b = box.addButton(QString::fromUtf8(text), role);
        b->setAccessibleName(QString::fromUtf8(text).remove('&'));
        results.emplace_back(b, result);
    };
    add(mbYes, "&Oui", QMessageBox::YesRole, mrYes);
    add(mbNo, "&Non", QMessageBox::NoRole, mrNo);
    add(mbOK, "OK", QMessageBox::AcceptRole, mrOk);
    add(mbCancel, "Annuler", QMessageBox::RejectRole, mrCancel);
    if (!results.empty()) box.setDefaultButton(results.front().first);
    box.setWindowModality(Qt::ApplicationModal);
    ShowBoxOverOpener(box);
    for (auto& [b, r] : results)
        if (box.clickedButton() == b) return r;
    // Closed by its close box or Escape.
    return (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrOk;
}
