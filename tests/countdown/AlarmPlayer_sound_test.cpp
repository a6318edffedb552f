// The alarm player through the real sound service: the PulseAudio null sink
// "lexidor_null" plays what the program sends, and its monitor is recorded to
// hear what was really played, sample for sample.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "countdown/AlarmPlayer.h"
#include "platform/sound/Sound.h"
#include "tests/countdown/WaveFixture.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/TestSupport.h"

using namespace wavefixture;

namespace {

const QString kAlarm = QStringLiteral(LEXIDOR_PROGRAM_DIR "/Alarm.Wav");

using sinkrecorder::Burst;
using sinkrecorder::Bursts;
using sinkrecorder::Ms;
using sinkrecorder::Recorder;

// Normalised correlation of rec[at + from, at + from + n) with ref[from, from + n):
// 1 when the same samples were played, at any volume; 0 when the recording is too short.
double Ncc(const std::vector<qint16>& rec, size_t at, const std::vector<qint16>& ref, size_t from,
           size_t n) {
    if (from >= ref.size()) return 0;
    n = std::min(n, ref.size() - from);
    if (at + from + n > rec.size() || n == 0) return 0;
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = rec[at + from + i], y = ref[from + i];
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

// The monitor leaves out the first few milliseconds of a stream that joins the
// sink (as much as the recorder's latency), so sounds are compared from 20 ms on.
constexpr size_t kHead = Ms(20);

// How well the whole of ref, played from rec[at], was heard.
double Whole(const std::vector<qint16>& rec, size_t at, const std::vector<qint16>& ref) {
    return Ncc(rec, at, ref, kHead, ref.size());
}

struct Match {
    size_t at = 0;
    double ncc = 0;
};

// Where ref best starts in rec, looked for in [from, to). 300 ms are compared
// so that a tone's periods can't be taken for one another.
Match FindStart(const std::vector<qint16>& rec, const std::vector<qint16>& ref, size_t from,
                size_t to) {
    Match best;
    to = std::min(to, rec.size());
    for (size_t at = from; at < to; ++at) {
        const double c = Ncc(rec, at, ref, kHead, Ms(300));
        if (c > best.ncc) best = {at, c};
    }
    return best;
}

// The start of the sound ref that begins the burst b.
Match StartIn(const std::vector<qint16>& rec, const std::vector<qint16>& ref, const Burst& b) {
    return FindStart(rec, ref, b.begin > Ms(40) ? b.begin - Ms(40) : 0, b.begin + Ms(20));
}

double Rms(const std::vector<qint16>& rec, size_t at, size_t n) {
    double e = 0;
    for (size_t i = at; i < std::min(at + n, rec.size()); ++i)
        e += static_cast<double>(rec[i]) * rec[i];
    return std::sqrt(e / static_cast<double>(n));
}

class WavSound : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            << "The sound tests need the PulseAudio server with the null sink lexidor_null "
               "that the test command starts (PULSE_SERVER is not set).";
        ASSERT_TRUE(QFileInfo(kAlarm).isFile())
            << "Alarm.Wav has not been built: " << kAlarm.toStdString();
        FAlarm = SamplesOf(kAlarm);
        ASSERT_GT(FAlarm.size(), Ms(1000));
        FPlayer.SetFileName(kAlarm);
    }
    void TearDown() override {
        PlaySoundFile("", SND_ASYNC); // nothing left ringing into the next test
    }

    // Starts a recording; fails the test when the sink can't be heard.
    void Record(Recorder& r) {
        ASSERT_TRUE(r.Running()) << "Nothing recorded from lexidor_null.monitor: "
                                 << r.Diagnostic().toStdString();
    }

    QString Fixture(const QString& name, const std::vector<qint16>& samples) {
        const QString path = FTmp.filePath(name);
        EXPECT_TRUE(WriteFile(path, WaveImage(samples)));
        return path;
    }

    // Whether a sound still plays: the service then refuses a no-stop play
    // (and when none plays, it plays a moment of silence).
    bool StillPlaying() {
        if (FSilence.isEmpty()) FSilence = Fixture("silence.wav", std::vector<qint16>(Ms(10), 0));
        return !PlaySoundFile(FSilence, SND_ASYNC | SND_NOSTOP);
    }
    // Plays and tells whether Play returned while its sound was still heard.
    bool ReturnsWhileSounding(TWAVPlayer& p) {
        p.Play();
        return StillPlaying();
    }

    // The recording holds one burst: the alarm from its first sample to its
    // last, and nothing after it.
    void ExpectTheAlarmAloneAndWhole(const std::vector<qint16>& rec) {
        const auto bursts = Bursts(rec);
        ASSERT_EQ(bursts.size(), 1u);
        const Match m = StartIn(rec, FAlarm, bursts[0]);
        EXPECT_GT(m.ncc, 0.95);
        EXPECT_GT(Whole(rec, m.at, FAlarm), 0.95) << "the whole file was played";
        EXPECT_LE(bursts[0].end, m.at + FAlarm.size() + Ms(20)) << "and nothing after it";
    }

    std::vector<qint16> FAlarm;
    TWAVPlayer FPlayer{nullptr};
    QTemporaryDir FTmp;
    QString FSilence;
};

TEST_F(WavSound, PlaysEverySampleOfTheAlarmOnceAndReturnsAtOnce) {
    EXPECT_TRUE(FPlayer.WAVCapable());
    FPlayer.SetWAVCapable(false); // only repeats the test
    EXPECT_TRUE(FPlayer.WAVCapable());

    Recorder r;
    Record(r);
    const bool returnedAtOnce = ReturnsWhileSounding(FPlayer);
    EXPECT_TRUE(r.WaitEnded());
    const auto rec = r.Stop(0);

    EXPECT_TRUE(returnedAtOnce) << "an asynchronous play returns while the sound plays";
    ExpectTheAlarmAloneAndWhole(rec);
}

TEST_F(WavSound, SynchronousPlayHoldsTheThreadUntilTheSoundHasEnded) {
    const QString marker = Fixture("marker.wav", Tone(150, {1760}));
    FPlayer.SetSoundType(stSynchronous);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);

    Recorder r;
    Record(r);
    const int ticksBefore = ticks;
    FPlayer.Play();
    const int ticksDuring = ticks - ticksBefore;
    // Played the moment Play returns: it would cut the alarm short if it were still sounding.
    EXPECT_TRUE(PlaySoundFile(marker, SND_ASYNC));
    EXPECT_TRUE(r.WaitEnded());
    const auto rec = r.Stop(0);

    EXPECT_EQ(ticksDuring, 0) << "the thread is held while the sound plays";
    const auto bursts = Bursts(rec);
    ASSERT_FALSE(bursts.empty());
    const Match a = StartIn(rec, FAlarm, bursts[0]);
    EXPECT_GT(Whole(rec, a.at, FAlarm), 0.95);
    const auto tone = SamplesOf(marker);
    const Match m = FindStart(rec, tone, a.at + Ms(500), a.at + FAlarm.size() + Ms(1000));
    EXPECT_GT(m.ncc, 0.95);
    EXPECT_GE(m.at + Ms(10), a.at + FAlarm.size()) << "the alarm was heard to its end first";
}

TEST_F(WavSound, SecondAsynchronousPlayRestartsTheSound) {
    Recorder r;
    Record(r);
    FPlayer.Play();
    // Half a second of the first heard, then the second play.
    EXPECT_TRUE(r.WaitHeardFor(500));
    const bool returnedAtOnce = ReturnsWhileSounding(FPlayer);
    EXPECT_TRUE(r.WaitEnded());
    const auto rec = r.Stop(0);

    EXPECT_TRUE(returnedAtOnce);
    const auto bursts = Bursts(rec);
    ASSERT_EQ(bursts.size(), 1u);
    const Match first = StartIn(rec, FAlarm, bursts[0]);
    EXPECT_GT(first.ncc, 0.95);
    const Match again = FindStart(rec, FAlarm, first.at + Ms(350), first.at + Ms(900));
    EXPECT_GT(again.ncc, 0.95);
    EXPECT_GT(Whole(rec, again.at, FAlarm), 0.95) << "the second was heard whole";
    EXPECT_LT(Whole(rec, first.at, FAlarm), 0.9) << "the first was cut off";
    EXPECT_LE(bursts[0].end, again.at + FAlarm.size() + Ms(20));
}

// While the alarm plays, each no-interrupt type, and a broken file, is tried
// in turn: every call returns at once and the alarm goes on untouched.
TEST_F(WavSound, NoInterruptTypesAndBrokenFilesLeaveTheSoundPlaying) {
    const QString broken = FTmp.filePath("broken.wav");
    ASSERT_TRUE(WriteFile(broken, QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16)));
    TWAVPlayer second(nullptr);
    second.SetFileName(kAlarm);

    Recorder r;
    Record(r);
    FPlayer.Play();
    // One try every 200 ms of the alarm heard.
    int heard = 0;
    for (TSoundType t : {stAsyncNoInt, stSyncNoInt, stLoopNoInt}) {
        EXPECT_TRUE(r.WaitHeardFor(heard += 200));
        second.SetSoundType(t);
        // Returned at once: the alarm still plays.
        EXPECT_TRUE(ReturnsWhileSounding(second)) << static_cast<int>(t);
    }
    EXPECT_TRUE(r.WaitHeardFor(heard += 200));
    EXPECT_FALSE(PlaySoundFile(broken, SND_ASYNC));
    EXPECT_TRUE(r.WaitEnded());
    const auto rec = r.Stop(0);

    ExpectTheAlarmAloneAndWhole(rec); // the first went on, and nothing followed
}

TEST_F(WavSound, LoopRepeatsUntilAnotherSoundIsPlayed) {
    const auto tone = Tone(200, {523.25, 1046.5});
    const auto mark = Tone(150, {1760});
    const QString loop = Fixture("loop.wav", tone);
    const QString marker = Fixture("marker.wav", mark);
    FPlayer.SetFileName(loop);
    FPlayer.SetSoundType(stLoop);

    Recorder r;
    Record(r);
    const bool returnedAtOnce = ReturnsWhileSounding(FPlayer);
    EXPECT_TRUE(r.WaitHeardFor(1000));
    EXPECT_TRUE(PlaySoundFile(marker, SND_ASYNC));
    EXPECT_TRUE(r.WaitEnded(1, 500));
    const auto rec = r.Stop(0);

    EXPECT_TRUE(returnedAtOnce);
    const auto bursts = Bursts(rec);
    ASSERT_FALSE(bursts.empty());
    const Match a = StartIn(rec, tone, bursts[0]);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_GT(Whole(rec, a.at + k * tone.size(), tone), 0.95) << "repetition " << k;
    const Match m = FindStart(rec, mark, a.at + 4 * tone.size(), a.at + Ms(1600));
    EXPECT_GT(m.ncc, 0.95) << "the other sound was heard";
    EXPECT_GT(Whole(rec, m.at, mark), 0.95);
    ASSERT_EQ(bursts.size(), 1u) << "the loop stopped when the other sound was played";
    EXPECT_LE(bursts[0].end, m.at + mark.size() + Ms(20));
}

// A sound service that is reused play after play must not fade away: every
// play of a long run is heard, whole and as loud as the first.
TEST_F(WavSound, EveryPlayOfALongRunIsHeard) {
    const int plays = qEnvironmentVariableIsSet("LEXIDOR_SOUND_PLAYS")
                          ? qEnvironmentVariableIntValue("LEXIDOR_SOUND_PLAYS")
                          : 20;
    const auto tone = Tone(250, {659.25, 1318.5});
    FPlayer.SetFileName(Fixture("ring.wav", tone));

    Recorder r;
    Record(r);
    int returnedAtOnce = 0;
    for (int i = 0; i < plays; ++i) {
        returnedAtOnce += ReturnsWhileSounding(FPlayer);
        // Heard to its end, and a moment of silence to part it from the next
        // (once the count is lost, every later wait would run to its bound).
        ASSERT_TRUE(r.WaitEnded(static_cast<size_t>(i) + 1, 100)) << i;
    }
    const auto rec = r.Stop();

    const auto bursts = Bursts(rec);
    ASSERT_EQ(bursts.size(), static_cast<size_t>(plays));
    double level = 0, worst = 1;
    for (size_t i = 0; i < bursts.size(); ++i) {
        SCOPED_TRACE(i);
        const Match m = StartIn(rec, tone, bursts[i]);
        const double whole = Whole(rec, m.at, tone);
        worst = std::min(worst, whole);
        EXPECT_GT(whole, 0.95);
        const double rms = Rms(rec, m.at, tone.size());
        if (i == 0) level = rms;
        EXPECT_NEAR(rms / level, 1.0, 0.1);
    }
    EXPECT_EQ(returnedAtOnce, plays) << "every play returned while its sound was heard";
    std::printf("%d plays, %zu heard, lowest match %.4f\n", plays, bursts.size(), worst);
}

// A bare name is the program's own file: one planted in the current
// directory is never played (this test's own folder holds no alarm).
TEST_F(WavSound, NothingIsHeardFromAFilePlantedInTheCurrentDirectory) {
    QTemporaryDir planted, elsewhere;
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(planted.path()));
    ASSERT_TRUE(QFile::copy(kAlarm, "Alarm.Wav"));
    Recorder r;
    Record(r);

    FPlayer.SetFileName("Alarm.Wav");
    FPlayer.Play();
    FPlayer.SetFileName("");
    FPlayer.Play();
    QDir::setCurrent(cwd);
    // A broken file, synchronous: returns without a sound.
    const QString broken = elsewhere.filePath("Alarm.Wav");
    ASSERT_TRUE(WriteFile(broken, QByteArray("RIFF\xff\xff\xff\xffWAVEdata", 16)));
    FPlayer.SetFileName(broken);
    FPlayer.SetSoundType(stSynchronous);
    FPlayer.Play();
    // Nothing to wait for: what must not be heard is given 300 ms of recording.
    const auto rec = r.Stop(300);

    EXPECT_TRUE(Bursts(rec).empty());
    EXPECT_LT(Rms(rec, 0, rec.size()), 1.0);
}

} // namespace
