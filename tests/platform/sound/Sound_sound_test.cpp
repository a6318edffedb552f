// The sound service against the PulseAudio null sink: a sound whose start is
// given up must never be heard later, and one asked for while a stream is
// being closed plays as any other.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <thread>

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

// The process of the test's sound server: the peer of its socket.
pid_t SoundServerPid() {
    const QByteArray server = qgetenv("PULSE_SERVER");
    if (!server.startsWith("unix:")) return 0;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray path = server.mid(5);
    if (path.size() >= static_cast<qsizetype>(sizeof addr.sun_path)) return 0;
    std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ucred peer{};
    socklen_t len = sizeof peer;
    const bool ok = fd >= 0 &&
                    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                    ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0;
    if (fd >= 0) ::close(fd);
    return ok ? peer.pid : 0;
}

// A play that reaches the sound thread while it closes a stream: closing a
// stream runs the thread's pending work. The stream closed is either one
// stopped without waiting, or one whose start was given up because the
// server was held still while it opened (the next play then waits behind it
// for sure). Each sound must still play whole, and be reported as playing
// the moment its play returns.
TEST(SoundService, ASoundAskedForWhileAStreamIsClosingPlaysWhole) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER"));
    const pid_t server = SoundServerPid();
    ASSERT_GT(server, 0) << "no sound server answers on " << qgetenv("PULSE_SERVER").constData();
    QTemporaryDir tmp;
    const QString tone = tmp.filePath("tone.wav");
    const QString silence = tmp.filePath("silence.wav");
    const QString hush = tmp.filePath("hush.wav"); // a stream to close, and nothing heard from it
    using wavefixture::WaveImage;
    ASSERT_TRUE(wavefixture::WriteFile(tone, WaveImage(wavefixture::Tone(300, {880}))));
    ASSERT_TRUE(wavefixture::WriteFile(silence, WaveImage(std::vector<qint16>(Ms(10), 0))));
    ASSERT_TRUE(wavefixture::WriteFile(hush, WaveImage(std::vector<qint16>(Ms(2000), 0))));

    constexpr int kRounds = 6;
    Recorder rec;
    ASSERT_TRUE(rec.Running()) << rec.Diagnostic().toStdString();
    int playing = 0;
    for (int i = 0; i < kRounds; ++i) {
        if (i % 2 == 0) {
            ASSERT_EQ(::kill(server, SIGSTOP), 0);
            SetSoundStartTimeout(std::chrono::milliseconds(200));
            const bool started = PlaySoundFile(hush, SND_ASYNC);
            SetSoundStartTimeout(std::chrono::seconds(3));
            // The server goes on while the next play waits for its start.
            std::thread wake([server] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                ::kill(server, SIGCONT);
            });
            const bool played = PlaySoundFile(tone, SND_ASYNC);
            wake.join();
            EXPECT_FALSE(started) << i;
            ASSERT_TRUE(played) << i;
        } else {
            ASSERT_TRUE(PlaySoundFile(hush, SND_ASYNC)) << i;
            PlaySoundFile("", SND_ASYNC);
            ASSERT_TRUE(PlaySoundFile(tone, SND_ASYNC)) << i;
        }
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
