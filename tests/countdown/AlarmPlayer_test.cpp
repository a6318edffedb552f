// The alarm player on a machine without any sound server: no capability,
// and every kind of play returns at once in silence.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "countdown/AlarmPlayer.h"
#include "platform/sound/Sound.h"
#include "tests/countdown/WaveFixture.h"

namespace {

// Set before the program first looks for sound devices (this file runs alone).
const bool kNoServer = [] {
    return qputenv("PULSE_SERVER", "unix:/nonexistent/lexidor-no-sound-server");
}();

TEST(WavPlayer, StartsEmptyAndKeepsTheNameUpToItsFirstNul) {
    TComponent owner(nullptr);
    auto* p = new TWAVPlayer(&owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(p->About(), "");
    EXPECT_EQ(p->FileName(), "");
    EXPECT_EQ(p->SoundType(), stAsynchronous);
    EXPECT_EQ(p->Tag(), 0);

    // The stored design pads the name with NULs.
    p->SetFileName(QString("Alarm.Wav") + QString(14, QChar(0)));
    EXPECT_EQ(p->FileName(), "Alarm.Wav");
    p->SetFileName(QString("A.wav") + QChar(0) + "ignored");
    EXPECT_EQ(p->FileName(), "A.wav");
}

TEST(WavPlayer, WithoutASoundServerNothingPlaysAndNothingWaits) {
    ASSERT_TRUE(kNoServer);
    EXPECT_EQ(WaveOutDeviceCount(), 0);
    TWAVPlayer p(nullptr);
    EXPECT_FALSE(p.WAVCapable());
    p.SetWAVCapable(true); // only repeats the test
    EXPECT_FALSE(p.WAVCapable());

    // A good file, played in every way.
    QTemporaryDir dir;
    const QString alarm = dir.filePath("Alarm.Wav");
    ASSERT_TRUE(
        wavefixture::WriteFile(alarm, wavefixture::WaveImage(wavefixture::Tone(1000, {880}))));
    p.SetFileName(alarm);
    for (TSoundType type :
         {stAsynchronous, stSynchronous, stLoop, stAsyncNoInt, stSyncNoInt, stLoopNoInt}) {
        p.SetSoundType(type);
        p.Play();
    }
    // The service itself refuses, whatever the flags.
    for (unsigned flags : {SND_SYNC, SND_ASYNC, SND_ASYNC | SND_LOOP, SND_NOSTOP})
        EXPECT_FALSE(PlaySoundFile(alarm, flags)) << flags;
}

} // namespace
