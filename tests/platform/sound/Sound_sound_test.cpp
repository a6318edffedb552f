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
    // Nothing to wait for: what must not be heard is given 1.5 s of recording.
    EXPECT_TRUE(Bursts(rec.Stop(1500)).empty()) << "a sound reported as failed was played later";

    // The service is not left stuck: with time to start, the next sound plays.
    SetSoundStartTimeout(std::chrono::seconds(3));
    Recorder again;
    ASSERT_TRUE(again.Running());
    EXPECT_TRUE(PlaySoundFile(kAlarm, SND_ASYNC));
    EXPECT_TRUE(again.WaitHeardFor(100)) << "nothing heard after a start given up";
    again.Stop(0);
    PlaySoundFile("", SND_ASYNC);
}

} // namespace
