// The alarm on the main window, heard on the null sink: it rings when the
// countdown runs out, and not when the player stops it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "controls/RoundButton.h"
#include "countdown/AlarmPlayer.h"
#include "countdown/CountdownLabel.h"
#include "game/Game.h"
#include "game/MainWindow.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;
using sinkrecorder::Bursts;
using sinkrecorder::Ms;
using sinkrecorder::Recorder;

namespace {

class Alarm : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // The main window's controls, found by their design names when used.
    template <typename T> static T* Main(const QString& name) { return Designed<T>(Form1, name); }

    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            << "the test command starts the null sink";
        CreateGameForms();
        // The alarm lies beside the program, which this test program is not.
        Main<TWAVPlayer>("WAVPlayer1")
            ->SetFileName(QStringLiteral(LEXIDOR_PROGRAM_DIR "/Alarm.Wav"));
        Form1->Round().SetProgramDir(dir.path() + "/");
        Form1->Round().SetFramePause(0);
        for (int n = 3; n <= 8; ++n) {
            QFile f(dir.filePath(QString::number(n) + "dico.dmp"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        Form1->Show();
        // Clicks reach a window of the real display only once it is shown there.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        Pump();
        ASSERT_TRUE(Main<TWAVPlayer>("WAVPlayer1")->WAVCapable());
        // Name, then eight letters: the countdown runs.
        Main<TEdit>("Edit2")->SetText("Pierre");
        QTest::mouseClick(Main<TBitBtn>("BitBtn1")->Button(), Qt::LeftButton);
        // The button takes presses on the face it has painted.
        Pump(50);
        for (int i = 0; i < 8; ++i)
            QTest::mouseClick(Main<TRoundButton>("Voy"), Qt::LeftButton);

        ASSERT_TRUE(Main<TRebours>("Rebours1")->Running());
    }
    void TearDown() override { DestroyGameForms(); }
};

} // namespace

TEST_F(Alarm, RingsOnceWhenTheCountdownRunsOut) {
    Recorder rec;
    ASSERT_TRUE(rec.Running()) << rec.Diagnostic().toStdString();
    // Thirty ticks, delivered at once: the last one reaches zero.
    for (int i = 0; i < 30; ++i)
        Main<TRebours>("Rebours1")->Tick();
    EXPECT_EQ(Main<TRebours>("Rebours1")->Caption(), "00:00:00");
    EXPECT_TRUE(Main<TRadioGroup>("rg1")->isVisible());
    const auto samples = rec.Stop(2000);
    const auto bursts = Bursts(samples);
    ASSERT_EQ(bursts.size(), 1u) << "one ring";
    EXPECT_GE(bursts[0].end - bursts[0].begin, Ms(1200)) << "the whole alarm is heard";
}

TEST_F(Alarm, IsSilentWhenThePlayerStopsTheCountdown) {
    Recorder rec;
    ASSERT_TRUE(rec.Running()) << rec.Diagnostic().toStdString();
    QTest::mouseClick(Main<TRebours>("Rebours1"), Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_FALSE(Main<TRebours>("Rebours1")->Running());
    EXPECT_TRUE(Main<TRadioGroup>("rg1")->isVisible());
    const auto samples = rec.Stop(1000);
    EXPECT_TRUE(Bursts(samples).empty());
}

// A countdown resumed by a click keeps running once the length is claimed; at
// zero the claim comes back over the word box, and the alarm rings.
TEST_F(Alarm, RingsWhenTheCountdownResumedAfterAClaimRunsOut) {
    auto* rebours = Main<TRebours>("Rebours1");
    QTest::mouseClick(rebours, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    ASSERT_FALSE(rebours->Running());
    QTest::mouseClick(rebours, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    ASSERT_TRUE(rebours->Running());
    auto* rg1 = Main<TRadioGroup>("rg1");
    QRadioButton* item = rg1->Button(3);
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(10, item->height() / 2));
    ASSERT_EQ(rg1->ItemIndex(), 3);
    Pump();
    auto* bt2 = Main<TRoundButton>("Bt2");
    QTest::mouseClick(bt2, Qt::LeftButton, Qt::NoModifier, bt2->rect().center());
    auto* gb1 = Main<TGroupBox>("gb1");
    ASSERT_TRUE(gb1->isVisible());
    ASSERT_FALSE(rg1->isVisible());
    ASSERT_TRUE(rebours->Running());

    Recorder rec;
    ASSERT_TRUE(rec.Running()) << rec.Diagnostic().toStdString();
    for (int i = 0; i < 40 && rebours->Caption() != "00:00:00"; ++i)
        rebours->Tick();
    EXPECT_EQ(rebours->Caption(), "00:00:00");
    EXPECT_TRUE(rg1->isVisible());
    EXPECT_TRUE(bt2->isVisible());
    EXPECT_EQ(rg1->ItemIndex(), -1);
    EXPECT_TRUE(gb1->isVisible());
    // Where the two overlap, the claim lies on top.
    const QPoint overlap = rg1->geometry().intersected(gb1->geometry()).center();
    QWidget* top = Form1->childAt(overlap);
    EXPECT_TRUE(top == rg1 || rg1->isAncestorOf(top));
    const auto bursts = Bursts(rec.Stop(2000));
    EXPECT_EQ(bursts.size(), 1u) << "one ring";
}
