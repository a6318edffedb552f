// The sound service against the PulseAudio null sink: a sound whose start is
// given up must never be heard later, and one asked for while the last is
// being stopped plays as any other.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/sound/Sound.h"
#include "tests/countdown/WaveFixture.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/TestSupport.h"

namespace {

const QString kAlarm = QStringLiteral(LEXIDOR_PROGRAM_DIR "/Alarm.Wav");

using sinkrecorder::Bursts;
using sinkrecorder::Ms;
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

// A stop that is not waited for, then a play at once: the play reaches the
// sound thread while it closes the last stream, and closing a stream runs the
// thread's pending work. Each sound must still play whole, and be reported as
// playing the moment its play returns.
TEST(SoundService, ASoundAskedForWhileTheLastIsBeingStoppedPlaysWhole) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER"));
    QTemporaryDir tmp;
    const QString tone = tmp.filePath("tone.wav");
    const QString silence = tmp.filePath("silence.wav");
    const QString hush = tmp.filePath("hush.wav"); // a stream to close, and nothing heard from it
    using wavefixture::WaveImage;
    ASSERT_TRUE(wavefixture::WriteFile(tone, WaveImage(wavefixture::Tone(300, {880}))));
    ASSERT_TRUE(wavefixture::WriteFile(silence, WaveImage(std::vector<qint16>(Ms(10), 0))));
    ASSERT_TRUE(wavefixture::WriteFile(hush, WaveImage(std::vector<qint16>(Ms(2000), 0))));

    constexpr int kRounds = 8;
    Recorder rec;
    ASSERT_TRUE(rec.Running()) << rec.Diagnostic().toStdString();
    int playing = 0;
    for (int i = 0; i < kRounds; ++i) {
        ASSERT_TRUE(PlaySoundFile(hush, SND_ASYNC)) << i;
        PlaySoundFile("", SND_ASYNC);
        ASSERT_TRUE(PlaySoundFile(tone, SND_ASYNC)) << i;
        // Refused while a sound plays.
        playing += !PlaySoundFile(silence, SND_ASYNC | SND_NOSTOP);
        // (once the count is lost, every later wait would run to its bound)
        ASSERT_TRUE(rec.WaitEnded(static_cast<size_t>(i) + 1, 100)) << i;
    }
    const auto bursts = Bursts(rec.Stop());
    EXPECT_EQ(playing, kRounds) << "a sound just started was taken for ended";
    ASSERT_EQ(bursts.size(), static_cast<size_t>(kRounds));
    for (const auto& b : bursts)
        EXPECT_GE(b.end - b.begin, Ms(250)) << "a sound was cut short";
}

} // namespace
