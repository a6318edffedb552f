#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <memory>
#include <tuple>
#include <vector>

#include "countdown/CountdownLabel.h"
#include "platform/components/Accessible.h"
#include "platform/components/Forms.h"
#include "platform/system/SysUtils.h"
#include "platform/system/System.h"
#include "tests/support/TestSupport.h"

namespace {

QString Adjust(const char* t) {
    return QStringLiteral(" -   %1   + ").arg(QLatin1String(t));
}

// What an OnFin handler sees at the moment of the call.
struct Call {
    int fini;
    int fois;
    TDateTime temps;
    QString caption;
    bool running;
    int beepsBefore;
};

class ReboursTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 300, 100);
        lab = new TRebours(form.get());
        lab->SetParent(form.get());
        lab->SetBounds(10, 10, 200, 28);
        lab->OnFin = [this](TObject* sender, int fini, int fois, TDateTime temps) {
            EXPECT_EQ(sender, static_cast<TObject*>(lab));
            calls.push_back({fini, fois, temps, lab->Caption(), lab->Running(), beeps});
        };
        SetBeepForTesting([this] { ++beeps; });
        form->Show();
    }
    void TearDown() override {
        SetBeepForTesting(nullptr);
        SetTimerStarter(nullptr);
        form.reset();
    }

    // The main window's countdown: 96 x 28, black, lime Arial -19 bold,
    // disabled, Reglages applied before Temps.
    void MakeRebours1() {
        lab->SetBounds(0, 0, 96, 28);
        lab->SetColor(clBlack);
        lab->Font().SetColor(clLime);
        lab->Font().SetHeight(-19);
        lab->Font().SetName("Arial");
        lab->Font().SetStyle(fsBold);
        lab->SetEnabled(false);
        lab->SetReglages(false);
        lab->SetTemps("00:00:30");
    }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            lab->Tick();
    }

    // A real press of the mouse on the label, as the platform delivers it.
    void Press(Qt::MouseButton b, int x = 48) { QTest::mousePress(lab, b, {}, QPoint(x, 5)); }

    const Call& Last() const { return calls.back(); }

    std::unique_ptr<TForm> form;
    TRebours* lab = nullptr;
    std::vector<Call> calls;
    int beeps = 0;
};

TEST_F(ReboursTest, StartsStoppedInAdjustModeAtZero) {
    EXPECT_EQ(lab->Alignment(), taCenter);
    EXPECT_EQ(lab->Color(), clRed);
    EXPECT_EQ(lab->Font().Name(), "arial");
    EXPECT_EQ(lab->Font().Size(), 12);
    EXPECT_EQ(lab->Font().Style(), fsBold);
    EXPECT_EQ(lab->Font().Color(), clWhite);
    EXPECT_EQ(lab->Caption(), " -   00:00:00   + ");
    EXPECT_FALSE(lab->AutoSize());
    EXPECT_EQ(lab->TickTimer()->Interval(), 0);
    EXPECT_FALSE(lab->TickTimer()->Enabled());
    EXPECT_FALSE(lab->TickTimer()->Active());
    EXPECT_EQ(lab->Remaining(), 0.0);
    EXPECT_EQ(lab->SetTimeValue(), 0.0);
    EXPECT_EQ(lab->Temps(), "00:00:00");
    EXPECT_TRUE(lab->Reglages());
    EXPECT_FALSE(lab->Repeter());
    EXPECT_FALSE(lab->Son());
    EXPECT_FALSE(lab->Flashing());
    EXPECT_EQ(lab->Fois(), 0);
    EXPECT_EQ(lab->SavedFontColor(), 0);

    // Screen readers hear what is shown, and follow it.
    EXPECT_EQ(lab->accessibleName(), lab->Caption());
    lab->SetTemps("00:00:30");
    lab->SetReglages(false);
    lab->Start();
    lab->Tick();
    EXPECT_EQ(lab->accessibleName(), "00:00:29");
}

TEST_F(ReboursTest, WritingTempsAndReglagesResetsTheTimesAndTheDisplay) {
    // Any text the parser takes is kept as written; the caption shows the time text.
    lab->SetTemps(" 0:5 ");
    EXPECT_EQ(lab->Temps(), " 0:5 ");
    EXPECT_EQ(lab->Caption(), Adjust("00:05:00"));
    EXPECT_EQ(lab->Remaining(), StrToTime("00:05:00"));
    EXPECT_EQ(lab->SetTimeValue(), StrToTime("00:05:00"));

    // Writing Reglages rewrites Temps from the set time.
    lab->SetReglages(false);
    EXPECT_EQ(lab->Temps(), "00:05:00");
    EXPECT_EQ(lab->Caption(), "00:05:00");

    // After a stop, writing Reglages puts the remaining time back to the set time.
    lab->Start();
    Ticks(3);
    lab->MouseDown(mbLeft, ssLeft, 1, 1);
    EXPECT_EQ(lab->Caption(), "00:04:57");
    lab->SetReglages(true);
    EXPECT_EQ(lab->Caption(), Adjust("00:05:00"));
    EXPECT_EQ(lab->Remaining(), lab->SetTimeValue());

    // A write while running leaves the timer alone: the count goes on from the new time.
    lab->SetReglages(false);
    calls.clear();
    lab->Start();
    lab->SetTemps("00:00:10");
    EXPECT_TRUE(lab->Running());
    EXPECT_EQ(lab->Caption(), "00:00:10");
    lab->Tick();
    EXPECT_EQ(lab->Caption(), "00:00:09");
    EXPECT_EQ(calls.size(), 1u); // only the start
}

TEST_F(ReboursTest, RefusedTempsRaisesTheConversionErrorAndChangesNothing) {
    lab->SetTemps("00:00:30");
    const QString caption = lab->Caption();
    for (const char* bad : {"25:00:00", "00:60:00", "12:00:00x", "", "-1", "1::2"}) {
        try {
            lab->SetTemps(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' n'est pas une heure correcte").arg(bad));
        }
        EXPECT_EQ(lab->Temps(), "00:00:30");
        EXPECT_EQ(lab->Caption(), caption);
        EXPECT_EQ(lab->Remaining(), StrToTime("00:00:30"));
        EXPECT_EQ(lab->SetTimeValue(), StrToTime("00:00:30"));
    }
    EXPECT_TRUE(calls.empty());
}

// Every row of what an OnFin handler sees, in the game's plain mode.
TEST_F(ReboursTest, OnFinCallsInPlainMode) {
    MakeRebours1();
    lab->SetEnabled(true);

    // 0: a start from the full set time.
    Press(Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Last().fini, 0);
    EXPECT_EQ(Last().fois, 0);
    EXPECT_EQ(Last().temps, StrToTime("00:00:30"));
    EXPECT_EQ(Last().caption, "00:00:30");
    EXPECT_TRUE(Last().running);
    EXPECT_EQ(lab->TickTimer()->Interval(), 989);
    EXPECT_TRUE(lab->TickTimer()->Active());

    // Ticks show the new time without an event.
    Ticks(18);
    EXPECT_EQ(lab->Caption(), "00:00:12");
    EXPECT_EQ(calls.size(), 1u);

    // 2: any press on the running label stops it and keeps the last time shown.
    Press(Qt::RightButton, 2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(Last().fini, 2);
    EXPECT_EQ(Last().fois, 0);
    EXPECT_EQ(TimeToStr(Last().temps), "00:00:12");
    EXPECT_EQ(Last().caption, "00:00:12");
    EXPECT_FALSE(Last().running);
    EXPECT_FALSE(lab->Running());
    EXPECT_EQ(lab->TickTimer()->Interval(), 0);

    // 1: a left press resumes from where it stopped; a double click is two presses.
    lab->MouseDown(mbLeft, ssLeft, 90, 3);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(Last().fini, 1);
    EXPECT_EQ(Last().fois, 0);
    EXPECT_EQ(TimeToStr(Last().temps), "00:00:12");
    EXPECT_EQ(Last().caption, "00:00:12");
    EXPECT_TRUE(Last().running);
    lab->MouseDown(mbLeft, ssLeft | ssDouble, 90, 3);
    EXPECT_EQ(Last().fini, 2);
    lab->MouseDown(mbLeft, ssLeft, 90, 3);
    EXPECT_EQ(Last().fini, 1);

    // -1: reaching zero.
    Ticks(11);
    EXPECT_EQ(lab->Caption(), "00:00:01");
    EXPECT_EQ(calls.size(), 5u);
    lab->Tick();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(Last().fini, -1);
    EXPECT_EQ(Last().fois, 1);
    EXPECT_EQ(Last().temps, 0.0);
    EXPECT_EQ(Last().caption, "00:00:00");
    EXPECT_FALSE(Last().running);

    // At zero a start does nothing; a restore brings the set time back silently,
    // and the next start is a start from the full time again.
    Press(Qt::LeftButton);
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_FALSE(lab->Running());
    Press(Qt::MiddleButton);
    EXPECT_EQ(lab->Caption(), "00:00:30");
    EXPECT_EQ(calls.size(), 6u);
    lab->Start();
    EXPECT_EQ(Last().fini, 0);
}

TEST_F(ReboursTest, OnFinCallsInAdjustMode) {
    lab->SetTemps("00:00:30");
    lab->Start(); // middle of a 200-wide label
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Last().fini, 0);
    EXPECT_EQ(Last().caption, "00:00:30");
    EXPECT_TRUE(Last().running);

    Ticks(3);
    lab->MouseDown(mbLeft, ssLeft, 5, 1); // no "+" shown: a stop, not a step
    EXPECT_EQ(Last().fini, 2);
    EXPECT_EQ(TimeToStr(Last().temps), "00:00:27");
    EXPECT_EQ(Last().caption, Adjust("00:00:27"));
    EXPECT_EQ(lab->SetTimeValue(), StrToTime("00:00:30"));

    lab->Start();
    EXPECT_EQ(Last().fini, 1);
    EXPECT_EQ(Last().caption, "00:00:27");
    Ticks(27);
    EXPECT_EQ(Last().fini, -1);
    EXPECT_EQ(Last().fois, 1);
    EXPECT_EQ(Last().temps, 0.0);
    EXPECT_EQ(Last().caption, Adjust("00:00:00"));
    EXPECT_FALSE(Last().running);

    // Restore brings back the set time, without an event; Start is then from the full time.
    const size_t n = calls.size();
    lab->Restore();
    EXPECT_EQ(lab->Caption(), Adjust("00:00:30"));
    EXPECT_EQ(calls.size(), n);
    lab->Start();
    EXPECT_EQ(Last().fini, 0);
    // Restore on a running label stops it without putting the set time back.
    lab->Tick();
    lab->Restore();
    EXPECT_EQ(Last().fini, 2);
    EXPECT_EQ(lab->Caption(), Adjust("00:00:29"));
}

TEST_F(ReboursTest, StepPressesInAdjustMode) {
    const struct {
        TMouseButton button;
        TShiftState shift;
        int x;
        const char* expected;
    } cases[] = {
        {mbLeft, ssLeft, 5, "00:00:29"},
        {mbLeft, ssLeft, 29, "00:00:29"},
        {mbRight, ssRight, 0, "00:00:00"}, // floored, never negative
        {mbMiddle, ssMiddle, 10, "00:00:00"},
        {mbLeft, ssLeft | ssRight, 10, "00:00:00"},
        {mbLeft, ssLeft, 171, "00:00:31"},
        {mbLeft, ssLeft, 199, "00:00:31"},
        {mbRight, ssRight, 180, "00:01:30"},
        {mbMiddle, ssMiddle, 180, "00:01:30"},
        // Both main buttons held, whichever was pressed: one hour.
        {mbRight, ssLeft | ssRight, 180, "01:00:30"},
        {mbLeft, ssLeft | ssRight, 180, "01:00:30"},
        // Anything more held than the two buttons: back to the button's own step.
        {mbLeft, ssLeft | ssRight | ssShift, 180, "00:00:31"},
        {mbRight, ssLeft | ssRight | ssDouble, 180, "00:01:30"},
        {mbRight, ssLeft | ssRight | ssMiddle, 180, "00:01:30"},
        {mbLeft, ssLeft | ssDouble, 180, "00:00:31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " " << c.shift << " " << c.x);
        lab->SetTemps("00:00:30");
        lab->MouseDown(c.button, c.shift, c.x, 1);
        EXPECT_EQ(lab->Caption(), Adjust(c.expected));
        EXPECT_EQ(TimeToStr(lab->SetTimeValue()), c.expected);
        EXPECT_EQ(lab->Remaining(), lab->SetTimeValue());
        EXPECT_EQ(lab->Temps(), c.expected);
        EXPECT_FALSE(lab->Running());
    }
    // A real press: the platform's shift state holds the right button alone.
    lab->SetTemps("00:00:30");
    Press(Qt::RightButton, 195);
    EXPECT_EQ(lab->Caption(), Adjust("00:01:30"));

    // The edges of the middle zone start (left) and restore (right) instead.
    lab->SetTemps("00:00:30");
    lab->MouseDown(mbRight, ssRight, 30, 1);
    lab->MouseDown(mbRight, ssRight, 170, 1);
    EXPECT_EQ(lab->Caption(), Adjust("00:00:30"));
    EXPECT_TRUE(calls.empty());
    lab->MouseDown(mbLeft, ssLeft, 170, 1);
    EXPECT_TRUE(lab->Running());
    EXPECT_EQ(Last().fini, 0);
}

TEST_F(ReboursTest, FloorAtZeroAndCapAtTheDaysLastSecond) {
    lab->SetTemps("00:00:30");
    lab->MouseDown(mbRight, ssRight, 5, 1);
    EXPECT_EQ(lab->Caption(), Adjust("00:00:00"));
    EXPECT_EQ(lab->Remaining(), 0.0);
    EXPECT_EQ(lab->SetTimeValue(), 0.0);
    // At zero a minus press and a start both do nothing.
    lab->MouseDown(mbLeft, ssLeft, 5, 1);
    lab->Start();
    EXPECT_EQ(lab->Caption(), Adjust("00:00:00"));
    EXPECT_FALSE(lab->Running());
    EXPECT_TRUE(calls.empty());

    // The time text shows one day: the plus zone stops at 23:59:59 instead of wrapping to zero.
    lab->SetTemps("23:59:30");
    lab->MouseDown(mbLeft, ssLeft | ssRight, 195, 1);
    EXPECT_EQ(lab->Caption(), Adjust("23:59:59"));
    lab->MouseDown(mbLeft, ssLeft, 195, 1);
    EXPECT_EQ(lab->Caption(), Adjust("23:59:59"));
    EXPECT_EQ(lab->SetTimeValue(), StrToTime("23:59:59"));
    lab->MouseDown(mbLeft, ssLeft, 5, 1);
    EXPECT_EQ(lab->Caption(), Adjust("23:59:58"));
}

TEST_F(ReboursTest, NarrowLabelHasNoMiddleZone) {
    // Start and Restore press at the middle; below 60 pixels wide it lies in a step zone.
    const struct {
        int width;
        const char* afterStart;
        const char* afterRestore;
    } cases[] = {
        {50, "00:09:59", "00:08:59"}, // X = 25: minus zone
        {59, "00:10:01", "00:11:01"}, // X = 30 (29.5 to even): plus zone, as 30 > 29
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        lab->SetWidth(c.width);
        lab->SetTemps("00:10:00");
        lab->Start();
        EXPECT_EQ(lab->Caption(), Adjust(c.afterStart));
        lab->Restore();
        EXPECT_EQ(lab->Caption(), Adjust(c.afterRestore));
        EXPECT_FALSE(lab->Running());
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(ReboursTest, DisabledLabelIgnoresPressesButObeysStartAndRestore) {
    MakeRebours1();
    std::vector<std::tuple<TMouseButton, TShiftState, int, int>> downs;
    lab->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        downs.emplace_back(b, s, x, y);
    };

    Press(Qt::LeftButton);
    EXPECT_TRUE(downs.empty());
    EXPECT_TRUE(calls.empty());

    lab->Start();
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], std::make_tuple(mbLeft, ssLeft, 48, 1));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Last().fini, 0);
    EXPECT_TRUE(lab->Running());

    lab->Tick();
    lab->Restore(); // running: a stop
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[1], std::make_tuple(mbRight, ssLeft, 48, 1));
    EXPECT_EQ(Last().fini, 2);
    EXPECT_EQ(lab->Caption(), "00:00:29");
    lab->Restore(); // stopped: the set time comes back
    EXPECT_EQ(lab->Caption(), "00:00:30");
    EXPECT_EQ(calls.size(), 2u);

    // Half of an odd width goes to the even neighbour: 48.5 gives 48.
    lab->SetWidth(97);
    lab->Restore();
    EXPECT_EQ(std::get<2>(downs.back()), 48);
}

TEST_F(ReboursTest, FullRunOfTheGamesCountdown) {
    MakeRebours1();
    EXPECT_EQ(lab->Caption(), "00:00:30");
    lab->Start();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Last().fini, 0);
    EXPECT_EQ(Last().temps, StrToTime("00:00:30"));
    for (int i = 1; i <= 29; ++i) {
        lab->Tick();
        EXPECT_EQ(lab->Caption(), TimeToStr((30 - i) / 86400.0));
    }
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(lab->Running());
    lab->Tick();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(Last().fini, -1);
    EXPECT_EQ(Last().fois, 1);
    EXPECT_EQ(Last().temps, 0.0);
    EXPECT_EQ(Last().caption, "00:00:00");
    EXPECT_FALSE(lab->Running());
    EXPECT_EQ(lab->Font().Color(), clLime);
    EXPECT_EQ(beeps, 0);
}

TEST_F(ReboursTest, RealTimerTicks) {
    MakeRebours1();
    lab->Start();
    EXPECT_TRUE(testsupport::WaitFor([&] { return lab->Caption() == "00:00:29"; }, 5000));
    EXPECT_EQ(calls.size(), 1u);
    lab->MouseDown(mbLeft, ssLeft, 1, 1);
    EXPECT_FALSE(lab->TickTimer()->Active());
}

TEST_F(ReboursTest, RepeterFlashesUntilAPress) {
    MakeRebours1();
    lab->SetEnabled(true);
    lab->SetRepeter(true);
    lab->SetSon(true);
    lab->SetTemps("00:00:02");
    lab->Start();
    EXPECT_TRUE(lab->Flashing());
    EXPECT_EQ(lab->SavedFontColor(), clLime);
    Ticks(1);
    EXPECT_EQ(calls.size(), 1u);

    // Each zero tick: the text vanishes into the background and comes back,
    // Fois counts, the timer keeps running, one beep after each call.
    const TColor colours[] = {clBlack, clLime, clBlack};
    for (int i = 0; i < 3; ++i) {
        lab->Tick();
        ASSERT_EQ(calls.size(), size_t(2 + i));
        EXPECT_EQ(Last().fini, -1);
        EXPECT_EQ(Last().fois, i + 1);
        EXPECT_EQ(Last().temps, 0.0);
        EXPECT_EQ(Last().caption, "00:00:00");
        EXPECT_TRUE(Last().running);
        EXPECT_EQ(Last().beepsBefore, i);
        EXPECT_EQ(beeps, i + 1);
        EXPECT_EQ(lab->Font().Color(), colours[i]);
    }

    // Any press ends it: Fois 0, the saved colour back, stopped, one more beep.
    Press(Qt::RightButton);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(Last().fini, -1);
    EXPECT_EQ(Last().fois, 0);
    EXPECT_EQ(Last().temps, 0.0);
    EXPECT_EQ(Last().caption, "00:00:00");
    EXPECT_FALSE(Last().running);
    EXPECT_EQ(beeps, 4);
    EXPECT_FALSE(lab->Flashing());
    EXPECT_EQ(lab->Font().Color(), clLime);

    // In adjust mode the end shows the adjust display.
    lab->SetReglages(true);
    lab->SetTemps("00:00:01");
    lab->Start();
    lab->Tick();
    EXPECT_EQ(lab->Caption(), "00:00:00");
    lab->MouseDown(mbLeft, ssLeft, 5, 1);
    EXPECT_EQ(Last().fois, 0);
    EXPECT_EQ(Last().caption, Adjust("00:00:00"));
}

TEST_F(ReboursTest, SonBeepsOnceAfterTheEndAndRepeterWaitsForTheNextStart) {
    MakeRebours1();
    lab->SetSon(true);
    lab->SetTemps("00:00:02");
    lab->Start();
    lab->SetRepeter(true); // too late for this run
    Ticks(2);
    EXPECT_EQ(Last().fini, -1);
    EXPECT_EQ(Last().fois, 1);
    EXPECT_EQ(Last().beepsBefore, 0);
    EXPECT_FALSE(lab->Running());
    EXPECT_EQ(beeps, 1);
}

TEST_F(ReboursTest, NoTimerLeftFailsTheStartBeforeOnFin) {
    MakeRebours1();
    SetTimerStarter([](QTimer&, int) { return false; });
    try {
        lab->Start();
        ADD_FAILURE() << "the start did not fail";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(), "Pas assez de timers disponibles");
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(lab->Caption(), "00:00:30");
    EXPECT_TRUE(lab->Running());
    EXPECT_FALSE(lab->TickTimer()->Active());

    // It counts as running: a press stops it.
    lab->MouseDown(mbLeft, ssLeft, 48, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Last().fini, 2);
    EXPECT_EQ(Last().temps, StrToTime("00:00:30"));
    EXPECT_EQ(Last().caption, "00:00:30");
    EXPECT_FALSE(lab->Running());

    // Once a timer can be had again, the start works and is from the full time.
    SetTimerStarter(nullptr);
    lab->Start();
    EXPECT_EQ(Last().fini, 0);
    EXPECT_TRUE(lab->TickTimer()->Active());
}

TEST(TimeLeft, WordsAndTheMarksToldUnasked) {
    const struct {
        int seconds;
        const char* words;
        bool told;
    } cases[] = {
        {30, "Il reste 30 secondes", true},
        {29, "Il reste 29 secondes", false},
        {20, "Il reste 20 secondes", true},
        {10, "Il reste 10 secondes", true},
        {6, "Il reste 6 secondes", false},
        {5, "Il reste 5 secondes", true},
        {4, "Il reste 4 secondes", false},
        {1, "Il reste 1 seconde", false},
        {0, "Il reste 0 seconde", false},
        {60, "Il reste 1 minute", true},
        {65, "Il reste 1 minute 5 secondes", false},
        {120, "Il reste 2 minutes", true},
        {3723, "Il reste 1 heure 2 minutes 3 secondes", false},
        {7200, "Il reste 2 heures", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeLeftWords(c.seconds), QString::fromUtf8(c.words)) << c.seconds;
        EXPECT_EQ(IsTimeLeftTold(c.seconds), c.told) << c.seconds;
    }
}

// What the countdown tells a screen reader by itself, on a clock that a tick
// moves on by its interval.
class TimeLeftTold : public ReboursTest {
  protected:
    void SetUp() override {
        ReboursTest::SetUp();
        // Each test's clock starts long after whatever an earlier one told.
        static qint64 start = 0;
        start += 1'000'000'000'000'000;
        now = start;
        SetMonotonicClockForTesting([this] { return now; });
        Accessible::SetAnnouncementListenerForTesting(
            [this](QWidget*, const QString& text) { told.push_back(text); });
        MakeRebours1();
    }
    void TearDown() override {
        Accessible::SetAnnouncementListenerForTesting(nullptr);
        SetMonotonicClockForTesting(nullptr);
        ReboursTest::TearDown();
    }
    // Ticks until the caption shows that many seconds left.
    void TickTo(int seconds) {
        while (lab->Running() && lab->SecondsLeft() > seconds) {
            now += TRebours::TickInterval;
            lab->Tick();
        }
    }

    qint64 now = 0;
    std::vector<QString> told;
};

TEST_F(TimeLeftTold, At20And10And5SecondsLeftAndNothingOnceStopped) {
    lab->Start();
    TickTo(0);
    EXPECT_EQ(told, (std::vector<QString>{"Il reste 20 secondes", "Il reste 10 secondes",
                                          "Il reste 5 secondes"}));

    // Stopped at 15 seconds: whatever time passes, nothing more is told.
    told.clear();
    lab->Restore();
    lab->Start();
    TickTo(15);
    lab->Start(); // a press on the running label stops it
    ASSERT_FALSE(lab->Running());
    now += 60'000;
    QTest::qWait(0);
    EXPECT_EQ(told, (std::vector<QString>{"Il reste 20 secondes"}));
}

TEST_F(TimeLeftTold, NoneWhileThePlayerTypesNorTwoWithinFiveSeconds) {
    lab->Start();
    TickTo(11);
    // A key a tick before the 10 seconds mark: the player is busy, that one is dropped.
    QTest::keyClick(form.get(), Qt::Key_A);
    TickTo(0);
    EXPECT_EQ(told, (std::vector<QString>{"Il reste 20 secondes", "Il reste 5 secondes"}));

    // Another of the program's windows has the keyboard (the help being read): not cut in.
    told.clear();
    lab->Restore();
    TForm other(nullptr);
    other.SetBounds(0, 0, 100, 100);
    other.Show();
    other.windowHandle()->requestActivate();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == other.windowHandle(); }));
    lab->Start();
    TickTo(15);
    form->windowHandle()->requestActivate();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == form->windowHandle(); }));
    TickTo(0);
    EXPECT_EQ(told, (std::vector<QString>{"Il reste 10 secondes", "Il reste 5 secondes"}))
        << QStringList(told.begin(), told.end()).join(" | ").toStdString();

    // Something told just before a mark (the time asked for): the mark waits its turn.
    told.clear();
    lab->Restore();
    lab->Start();
    TickTo(21);
    Accessible::Announce(lab, "Il reste 21 secondes");
    TickTo(0);
    EXPECT_EQ(told, (std::vector<QString>{"Il reste 21 secondes", "Il reste 10 secondes",
                                          "Il reste 5 secondes"}));
}

} // namespace
