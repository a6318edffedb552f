// What the controls show to assistive technologies: the roles of the painted
// controls and windows, the press action of a painted button with its keys,
// a name that holds still while the control's text rolls, and an edit named
// by its label whatever is typed.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>

#include "controls/RoundButton.h"
#include "platform/components/Accessible.h"
#include "platform/components/Buttons.h"
#include "platform/components/ExtCtrls.h"
#include "platform/components/Forms.h"
#include "platform/components/Gauges.h"
#include "platform/components/Shortcuts.h"
#include "platform/components/StdCtrls.h"
#include "tests/support/TestSupport.h"

namespace {

// Makes a control that the form owns through its constructor argument and also shows, since
// SetParent places it there. The form frees it with itself, so the tests keep plain pointers and
// never delete them.
template <typename T> T* Child(TForm* form) {
    auto* c = new T(form);
    c->SetParent(form);
    return c;
}

// The interface belongs to Qt, which keeps one for each object, so callers must not delete it and
// may go on using it while the object lives.
QAccessibleInterface* Iface(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

TEST(Accessible, EachKindOfControlHasARoleAScreenReaderKnows) {
    TForm form(nullptr);
    struct Case {
        const char* what;
        QWidget* control;
        QAccessible::Role role;
    } cases[] = {
        {"round button", Child<TRoundButton>(&form), QAccessible::Button},
        {"office button", Child<TOfficeButton>(&form), QAccessible::Button},
        {"label", Child<TLabel>(&form), QAccessible::StaticText},
        {"group box", Child<TGroupBox>(&form), QAccessible::Grouping},
        {"picture", Child<TImage>(&form), QAccessible::Graphic},
        {"gauge", Child<TGauge>(&form), QAccessible::ProgressBar},
        {"panel", Child<TPanel>(&form), QAccessible::Client},
        {"main window", &form, QAccessible::Window},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Iface(c.control)->role(), c.role) << c.what;

    TForm dialog(nullptr);
    // A form reports Window by itself, as the last row above checks, so a dialog has to be given
    // its role explicitly.
    Accessible::SetRole(&dialog, QAccessible::Dialog);
    EXPECT_EQ(Iface(&dialog)->role(), QAccessible::Dialog);
}

TEST(Accessible, AGaugeTellsItsPercentageAsItsValue) {
    TForm form(nullptr);
    auto* gauge = Child<TGauge>(&form);
    // The range is deliberately not 100: 2000 of 8000 must read as 25 and 6000 of 8000 as 75, with
    // a maximum of 100. Raw progress passed straight through would fail here.
    gauge->SetMaxValue(8000);
    gauge->SetProgress(2000);
    QAccessibleValueInterface* value = Iface(gauge)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 25);
    gauge->SetProgress(6000);
    // Read through the interface fetched before the change, so the value has to be computed at
    // each call and not stored when the interface is made.
    EXPECT_EQ(value->currentValue().toInt(), 75);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    // Other controls have no value.
    EXPECT_EQ(Iface(Child<TPanel>(&form))->valueInterface(), nullptr);
}

TEST(Accessible, APaintedButtonIsPressedByItsActionAndShowsItsKeys) {
    TForm form(nullptr);
    auto* button = Child<TRoundButton>(&form);
    button->SetCaption("NOUVEAU MOT");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    ClickOnKeys(button, {QKeySequence(Qt::Key_N), QKeySequence(Qt::ALT | Qt::Key_N)});

    QAccessibleActionInterface* actions = Iface(button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QString press = QAccessibleActionInterface::pressAction();
    ASSERT_TRUE(actions->actionNames().contains(press));
    // The bindings come back as portable key names, in the order the keys were given to
    // ClickOnKeys.
    EXPECT_EQ(actions->keyBindingsForAction(press), QStringList({"N", "Alt+N"}));
    actions->doAction(press);
    EXPECT_EQ(clicks, 1);

    // A disabled button offers no press.
    button->SetEnabled(false);
    EXPECT_FALSE(actions->actionNames().contains(press));
    // Called although the name is no longer offered: a client may still hold the name from an
    // earlier query, so doAction itself must leave a disabled button alone.
    actions->doAction(press);
    EXPECT_EQ(clicks, 1);
}

TEST(Accessible, AFixedNameHoldsWhileTheTextRollsAndDescriptionsFollow) {
    TForm form(nullptr);
    auto* tile = Child<TPanel>(&form);
    tile->SetCaption("Q");
    EXPECT_EQ(Iface(tile)->text(QAccessible::Name), "Q"); // by default the text
    // A name once set replaces the caption even when it is empty. The captions that follow must
    // not bring back the default seen on the line above.
    Accessible::SetName(tile, QString());
    for (const char* frame : {"A", "B", "E"}) {
        tile->SetCaption(frame);
        EXPECT_EQ(Iface(tile)->text(QAccessible::Name), "") << frame;
    }
    Accessible::SetName(tile, "E");
    EXPECT_EQ(Iface(tile)->text(QAccessible::Name), "E");

    Accessible::SetDescription(tile, "AEB");
    EXPECT_EQ(Iface(tile)->text(QAccessible::Description), "AEB");
    // A plain panel is not reported as focusable. SetFocusable changes what the same query
    // answers.
    EXPECT_FALSE(Iface(tile)->state().focusable);
    Accessible::SetFocusable(tile, true);
    EXPECT_TRUE(Iface(tile)->state().focusable);
}

TEST(Accessible, AnEditWithALabelKeepsItsNameWhateverIsTyped) {
    TForm form(nullptr);
    auto* edit = Child<TEdit>(&form);
    // Both texts are checked on the inner line editor, the widget that holds the text and takes
    // the typing.
    edit->SetAccessibleLabel(
        {.Name = "Votre mot", .Instruction = "écrivez votre mot sans accentuations"});
    // An edit's caption is its text, and without a label its accessible name would follow that
    // text. Setting it after the label shows that the label wins.
    edit->SetCaption("CHAT");
    EXPECT_EQ(edit->LineEdit()->accessibleName(), "Votre mot");
    EXPECT_EQ(edit->LineEdit()->accessibleDescription(), "écrivez votre mot sans accentuations");
}

} // namespace
