#include "platform/components/Dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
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

void TMessageBox::setVisible(bool visible) {
    // Every way of answering it ends here: a button, its keys, its close box.
    if (!visible) WindowSystem::SettleBeforeHide(this);
    QMessageBox::setVisible(visible);
}

namespace {
// Asks for the keyboard once shown, and gives it back to the window that
// opened it while it still has it: a compositor grants the keyboard to the
// window that the player uses, not to one behind a box that is gone.
class TKeyboardHandOver : public QObject {
  public:
    TKeyboardHandOver(QMessageBox& box, QWidget* opener)
        : QObject(&box), FBox(box), FOpener(opener) {
        box.installEventFilter(this);
        // Emitted as the box is answered, before it hides.
        connect(&box, &QMessageBox::buttonClicked, this, [this] { HandBack(); });
    }

    void HandBack() {
        if (FHandedBack) return;
        FHandedBack = true;
        // Its last picture shown first: it hides as the keyboard goes back.
        WindowSystem::SettleBeforeHide(&FBox);
        if (FBox.isActiveWindow() || !QApplication::activeWindow())
            WindowSystem::HandBack(&FBox, FOpener);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != &FBox) return false;
        if (e->type() == QEvent::Show) {
            FHandedBack = false;
            WindowSystem::Activate(&FBox);
        } else if (e->type() == QEvent::Close) {
            // Its close box, before it hides.
            HandBack();
        }
        return false;
    }

  private:
    QMessageBox& FBox;
    QPointer<QWidget> FOpener;
    bool FHandedBack = false;
};
} // namespace

void ShowBoxOverOpener(QMessageBox& box, const QString& msg) {
    // As desktop dialogs do: the title names the box, the text describes it.
    box.setAccessibleName(box.windowTitle());
    box.setAccessibleDescription(msg);
    // Not a child widget of the window (it would take its font and colours),
    // but its transient child: above it, and the keyboard back to it after.
    QWidget* opener = WindowSystem::OpeningWindow(&box);
    WindowSystem::SetTransientParent(&box, opener);
    WindowSystem::GuardFixedFrame(&box);
    box.adjustSize();
    WindowSystem::CentreTopLevel(&box);
    auto* handOver = new TKeyboardHandOver(box, opener);
    // A wait of its own rather than exec(), which ends whenever the box
    // hides: where the compositor does not give the box the keyboard back
    // after a click on the window it blocks, the box is shown afresh, and it
    // stays open until it is answered.
    QEventLoop wait;
    QObject::connect(&box, &QDialog::finished, &wait, &QEventLoop::quit);
    box.show();
    if (box.isVisible()) wait.exec(QEventLoop::DialogExec);
    handOver->HandBack();
}

int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    TMessageBox box;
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
    ShowBoxOverOpener(box, msg);
    for (auto& [b, r] : results)
        if (box.clickedButton() == b) return r;
    // Closed by its close box or Escape.
    return (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrOk;
}
