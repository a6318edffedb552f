// The application object, forms and stock controls as the game relies on them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/components/Dialogs.h"
#include "platform/components/ExtCtrls.h"
#include "platform/components/Forms.h"
#include "platform/components/StdCtrls.h"
#include "platform/system/SysUtils.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

// The form tests share this fixed-size dialog of 300 x 200. DialogFrameClientSizeAndCentre checks
// these very figures, so a change here has to be carried there.
struct Window : TForm {
    explicit Window(TComponent* owner) : TForm(owner) {
        SetBorderStyle(bsDialog);
        SetPosition(poScreenCenter);
        SetClientSize(300, 200);
    }
};

} // namespace

TEST(MessageDlg, KeepsTimersTickingAndReturnsTheClickedButton) {
    int ticks = 0;
    QString answer;
    BoxAnswer seen;
    // The box is answered on the timer's third tick: it returns only if the
    // timer kept ticking while the box was open.
    TTimer timer(nullptr);
    timer.SetInterval(20);
    // The test is for equality with 3, not "at least 3", so a box is answered once although the
    // count goes on growing while it closes. The answer and the record are captured by reference:
    // each case fills them in before its box opens.
    timer.SetOnTimer([&](TObject*) {
        if (++ticks == 3) AnswerNextBox(answer, &seen);
    });

    struct Case {
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        const char* click;
        int result;
        const char* title;
    } cases[] = {
        {mtInformation, mbOK, "OK", mrOk, "Information"},
        {mtConfirmation, mbYes | mbNo, "&Oui", mrYes, "Confirmation"},
        {mtConfirmation, mbYes | mbNo, "&Non", mrNo, "Confirmation"},
    };
    for (const Case& c : cases) {
        // A record left from the case before could satisfy the checks below, since two cases share
        // the same title and all share the text.
        seen = BoxAnswer{};
        answer = QString::fromLatin1(c.click);
        // Without this reset the count would already be past 3 and the handler would never answer
        // the second box.
        ticks = 0;
        // A frozen timer must not hang the test: the box is then answered late.
        QTimer fallback;
        // Declared inside the loop, it dies with its case: a fallback that was not needed cannot
        // fire later and answer the box of another case.
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [&] { AnswerNextBox(answer, &seen); });
        fallback.start(5000);
        // This call blocks until the box is answered, so the timer and the fallback must both be
        // running before it.
        int r = MessageDlg("Pierre voulez-vous vraiment quitter LEXIDOR ?", c.type, c.buttons, 0);
        EXPECT_EQ(r, c.result) << c.click;
        EXPECT_TRUE(seen.seen);
        EXPECT_EQ(seen.title, QString::fromLatin1(c.title));
        EXPECT_EQ(seen.text, "Pierre voulez-vous vraiment quitter LEXIDOR ?");
        // When the fallback had to answer, the checks above can still pass; this count is then
        // what fails.
        EXPECT_GE(ticks, 3) << "the timer must keep ticking while the box is open";
    }
}

TEST(MessageDlg, AHugeTextLeavesOutItsMiddleAndTheBoxFitsTheScreen) {
    // One emoji takes two UTF-16 units. After 299 letters the first pair fills positions 299 and
    // 300, so a cut after exactly 300 units would fall between its halves.
    const QString emoji = QString::fromUtf8("😀");
    const QString question = " voulez-vous vraiment quitter LEXIDOR ?";
    const struct {
        const char* what;
        QString msg;
    } cases[] = {
        {"a name of 10 000 letters", QString(10000, 'A') + question},
        {"emoji across the cut", QString(299, 'A') + QString(400, 'x').replace("x", emoji)},
        {"just too long", QString(601, 'B')},
    };
    for (const auto& c : cases) {
        const QString shown = MessageBoxText(c.msg);
        // The bound is a little above 600 to leave room for the mark that stands for the missing
        // middle.
        EXPECT_LE(shown.size(), 610) << c.what;
        // Only 200 units at each end are compared, well short of the cut, so the cut may shift by
        // a unit to spare a pair without breaking the test.
        EXPECT_EQ(shown.left(200), c.msg.left(200)) << c.what;
        EXPECT_EQ(shown.right(200), c.msg.right(200)) << c.what;
        EXPECT_TRUE(shown.contains(QStringLiteral(" […] "))) << c.what;
        EXPECT_FALSE(shown.toUtf8().contains("\xEF\xBF\xBD")) << c.what << ": a pair was split";
    }
    EXPECT_EQ(MessageBoxText(QString(600, 'C')), QString(600, 'C')); // up to 600: as it is
    // A short text comes back untouched even when it looks like markup: the tags are neither
    // stripped nor escaped.
    EXPECT_EQ(MessageBoxText("<b>Zoé</b>" + question), "<b>Zoé</b>" + question);

    // The box with the longest name shows its buttons on the screen.
    QRect box;
    QString name, description;
    // On the heap because its handler runs inside the loop of the box and disposes of it there;
    // deleteLater waits until the handler has returned.
    auto* later = new QTimer;
    later->setSingleShot(true);
    QObject::connect(later, &QTimer::timeout, [&, later] {
        // If no box is open at that moment the rectangle stays invalid, and the ASSERT after the
        // call reports it instead of comparing an empty height.
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Size and names are read before the answer is given, because the answer closes the
            // box. The frame is included, as it takes up screen height too.
            box = w->frameGeometry();
            name = w->accessibleName();
            description = w->accessibleDescription();
        }
        AnswerNextBox("&Non");
        later->deleteLater();
    });
    // Started before MessageDlg, which does not return until the box is answered; the 100 ms give
    // the box time to appear.
    later->start(100);
    MessageDlg(cases[0].msg, mtConfirmation, mbYes | mbNo, 0);
    ASSERT_TRUE(box.isValid());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(box.height(), screen.height()) << "the buttons are out of reach";
    // A screen reader hears the title as its name and the whole text, uncut, as its description.
    EXPECT_EQ(name, "Confirmation");
    EXPECT_EQ(description, cases[0].msg);
}

TEST(DefaultErrorHandler, AnExceptionInAClickShowsItsTextAndTheProgramGoesOn) {
    Window w(nullptr);
    auto* button = new TBitBtn(&w);
    button->SetParent(&w);
    button->SetBounds(10, 10, 80, 25);
    button->SetCaption("VALIDEZ");
    int clicks = 0;
    bool after = false;
    button->OnClick = [&](TObject*) {
        ++clicks;
        // Only the first click throws, so the second one can show that the same handler still
        // works after the error.
        if (clicks == 1) throw EFOpenError("Ne peut ouvrir le fichier /nulle/part/8dico.dmp");
        after = true;
    };
    w.Show();
    BoxAnswer seen;
    // Set up before the click: the error box opens and is answered while mouseClick is still
    // running, which is why the record can be checked on the very next line.
    AnswerNextBox("OK", &seen);
    QTest::mouseClick(button->Button(), Qt::LeftButton);
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, "Ne peut ouvrir le fichier /nulle/part/8dico.dmp");
    EXPECT_FALSE(after) << "the rest of the handler is skipped";
    // The program goes on: the next click runs normally.
    QTest::mouseClick(button->Button(), Qt::LeftButton);
    EXPECT_TRUE(after);
}

TEST(Form, ShowModalIsTheModalWindowUntilItsButtonGivesTheResult) {
    Window main(nullptr), dialog(nullptr);
    main.Show();
    auto* ok = new TBitBtn(&dialog);
    ok->SetParent(&dialog);
    // No OnClick is set: the kind alone must make the button end the modal loop with mrOk.
    ok->SetKind(bkOK);
    // ShowModal blocks, so what holds only while the dialog is open is checked from a timer
    // started beforehand, and the same timer presses the button that lets the call return.
    QTimer::singleShot(50, [&] {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        QTest::mouseClick(ok->Button(), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Form, DialogFrameClientSizeAndCentre) {
    Window w(nullptr);
    w.SetCaption("LEXIDOR");
    w.Show();
    EXPECT_EQ(w.width(), 300);
    EXPECT_EQ(w.height(), 200);
    EXPECT_EQ(w.windowTitle(), "LEXIDOR");
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed size";
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    // 150 is half the client width: on a screen 1280 wide, x is 490 and the middle lies at 640.
    // One pixel is allowed for rounding.
    EXPECT_NEAR(w.x() + 150, Screen->Width() / 2, 1);
    // Close hides a window that is not the main one.
    w.Close();
    EXPECT_FALSE(w.isVisible());
}

// A dialog hidden and shown again by Qt while a box of its own lies above
// it (what a compositor that kept the keyboard from the box is answered
// with) keeps the window it belongs to: the box cannot become its parent.
TEST(Form, ShownAfreshUnderItsOwnBoxADialogKeepsItsParent) {
    Window main(nullptr), dialog(nullptr), box(nullptr);
    // A window shown here takes the active window as its parent, so each activation must have
    // taken effect before the next Show; hence the wait rather than a bare request.
    auto activate = [](QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    };
    // The native window handle exists only once a window has been shown, so this is called after
    // Show.
    auto parentOf = [](QWidget* w) { return w->windowHandle()->transientParent(); };
    main.Show();
    activate(&main);
    dialog.Show();
    ASSERT_EQ(parentOf(&dialog), main.windowHandle());
    activate(&dialog);
    box.Show();
    ASSERT_EQ(parentOf(&box), dialog.windowHandle());
    // This makes the box the active window, and so the likely choice of parent when the dialog is
    // shown again. As the box already belongs to the dialog, that would close a circle.
    activate(&box);

    // These are Qt's own hide and show, not the form's Hide and Show; Visible() must follow them
    // all the same.
    dialog.hide();
    EXPECT_FALSE(dialog.Visible());
    dialog.show();
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(parentOf(&dialog), main.windowHandle());
    EXPECT_EQ(parentOf(&box), dialog.windowHandle());
}

TEST(Stacking, WindowedControlsLieAboveWindowlessSiblings) {
    Window w(nullptr);
    auto* panel = new TPanel(&w);
    panel->SetParent(&w);
    panel->SetBounds(0, 0, 100, 100);
    // Created after the panel, the label still lies below it.
    auto* label = new TLabel(&w);
    label->SetParent(&w);
    label->SetBounds(10, 10, 50, 20);
    label->SetCaption("VOYELLE");
    w.Show();
    // The point (20, 15) lies inside both controls, and childAt gives the topmost visible one.
    // Hiding the panel then proves that the label was there, underneath.
    EXPECT_EQ(w.childAt(20, 15), panel);
    panel->Hide();
    EXPECT_EQ(w.childAt(20, 15), label);
}

TEST(Edit, KeyPressMayReplaceTheCharacterAndChangeIsRaised) {
    Window w(nullptr);
    auto* edit = new TEdit(&w);
    edit->SetParent(&w);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    // The character comes by reference: what the handler leaves in it is what gets typed, and a
    // null character swallows the key.
    edit->OnKeyPress = [&](TObject*, QChar& k) {
        if (k == 'x') k = QChar('Y');
        if (k == '!') k = QChar();
    };
    w.Show();
    edit->SetFocus();
    QTest::keyClicks(edit->LineEdit(), "ax!b");
    EXPECT_EQ(edit->Text(), "aYb");
    // Four keys but three changes: a, Y and b each alter the text, while the swallowed "!" raises
    // nothing.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(edit->LineEdit()->accessibleName(), "aYb");
    edit->SetMaxLength(2);
    edit->Clear();
    QTest::keyClicks(edit->LineEdit(), "abc");
    EXPECT_EQ(edit->Text(), "ab");
    // A maximum of 0 means no limit: the ten letters typed below all get in, where the limit of 2
    // dropped the third.
    edit->SetMaxLength(0);
    edit->SetCharCase(ecUpperCase);
    edit->Clear();
    QTest::keyClicks(edit->LineEdit(), "abcdefghij");
    EXPECT_EQ(edit->Text(), "ABCDEFGHIJ");
    // Upper case keeps the length: ß has no single upper-case letter.
    edit->SetText(QString::fromUtf8("éß"));
    EXPECT_EQ(edit->Text(), QString::fromUtf8("Éß"));
}

TEST(RadioGroup, ColumnsAndClearedChoice) {
    Window w(nullptr);
    auto* rg = new TRadioGroup(&w);
    rg->SetParent(&w);
    rg->SetBounds(0, 0, 280, 160);
    // Four items in two columns fill downwards: 0 and 1 on the left, 2 and 3 on the right.
    rg->SetColumns(2);
    rg->SetItems({"Mot de 3 lettres", "Mot de 4 lettres", "Mot de 5 lettres", "Mot de 6 lettres"});
    rg->SetCaption("Qu'avez-vous trouvé ?");
    w.Show();
    EXPECT_EQ(rg->accessibleName(), "Qu'avez-vous trouvé ?");
    // The 280 pixels less 10 make two columns of 135 each.
    EXPECT_EQ(rg->Button(2)->x(), rg->Button(0)->x() + (280 - 10) / 2) << "second column";
    QTest::mouseClick(rg->Button(1), Qt::LeftButton);
    EXPECT_EQ(rg->ItemIndex(), 1);
    QTest::mouseClick(rg->Button(3), Qt::LeftButton);
    EXPECT_EQ(rg->ItemIndex(), 3);
    EXPECT_FALSE(rg->Button(1)->isChecked());
    // Qt refuses to uncheck the checked button of an exclusive group, so clearing the choice takes
    // more than unchecking it; the loop looks at every button.
    rg->SetItemIndex(-1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(rg->Button(i)->isChecked());
}

TEST(Accessibility, ControlsNameThemselvesAfterTheirText) {
    Window w(nullptr);
    auto* label = new TLabel(&w);
    label->SetParent(&w);
    label->SetCaption("CHOISISSEZ 8 LETTRES");
    auto* panel = new TPanel(&w);
    panel->SetParent(&w);
    panel->SetCaption("A");
    auto* button = new TBitBtn(&w);
    button->SetParent(&w);
    button->SetCaption("VALIDEZ");
    EXPECT_EQ(label->accessibleName(), "CHOISISSEZ 8 LETTRES");
    EXPECT_EQ(panel->accessibleName(), "A");
    EXPECT_EQ(button->Button()->accessibleName(), "VALIDEZ");
    // A second caption shows that the name follows the text and is not just taken the first time.
    label->SetCaption("LEXIDOR");
    EXPECT_EQ(label->accessibleName(), "LEXIDOR");
}

TEST(Timer, IntervalZeroNeverTicksAndExhaustionIsReported) {
    int ticks = 0;
    TTimer t(nullptr);
    t.SetInterval(0);
    t.SetOnTimer([&](TObject*) { ++ticks; });
    // Nothing to wait for: a timer of interval 0 would tick at every pass of
    // the loop, and it is given a few.
    Pump(60);
    EXPECT_EQ(ticks, 0);
    // The replacement starter refuses every timer, which imitates a system that has run out of
    // them.
    SetTimerStarter([](QTimer&, int) { return false; });
    try {
        // The timer is enabled and has its handler, so a non-zero interval tries to start it at
        // once and the refusal surfaces here.
        t.SetInterval(10);
        FAIL() << "expected the out-of-resources error";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(), "Pas assez de timers disponibles");
    }
    // The normal starter must be back before the timer is switched on again, or that start would
    // be refused too.
    SetTimerStarter(nullptr);
    // Switching off and on makes a fresh start. The interval is not set again, so ticks show that
    // the 10 ms outlived the failed start.
    t.SetEnabled(false);
    t.SetEnabled(true);
    EXPECT_TRUE(WaitFor([&] { return ticks > 0; }, 2000));
}
