// The sound service against the PulseAudio null sink: a sound whose start is
// given up must never be heard later.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/sound/Sound.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/TestSupport.h"

namespace {

const QString kAlarm = QStringLiteral(LEXIDOR_PROGRAM_DIR "/Alarm.Wav");

using sinkrecorder::Bursts;
using sinkrecorder::Recorder;

TEST(SoundService, ASoundReportedAsFailedBecauseItStartedTooLateIsNeverHeard) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        << "needs the PulseAudio server with the null sink that the test command starts";
    ASSERT_TRUE(QFileInfo(kAlarm).isFile());
    ASSERT_GT(WaveOutDeviceCount(), 0);

    Recorder rec;
    ASSERT_TRUE(rec.Running()) << rec.Diagnostic().toStdString();
    // No time at all to start: every start comes too late, as with a server
    // that answers after the wait has run out.
    SetSoundStartTimeout(std::chrono::milliseconds(0));
    EXPECT_FALSE(PlaySoundFile(kAlarm, SND_ASYNC));
    EXPECT_FALSE(PlaySoundFile(kAlarm, SND_SYNC));
    testsupport::Pump(1500);
    EXPECT_TRUE(Bursts(rec.Stop()).empty()) << "a sound reported as failed was played later";

    // The service is not left stuck: with time to start, the next sound plays.
    SetSoundStartTimeout(std::chrono::seconds(3));
    Recorder again;
    ASSERT_TRUE(again.Running());
    EXPECT_TRUE(PlaySoundFile(kAlarm, SND_ASYNC));
    testsupport::Pump(800);
    EXPECT_FALSE(Bursts(again.Stop()).empty()) << "nothing heard after a start given up";
    PlaySoundFile("", SND_ASYNC);
}

} // namespace
