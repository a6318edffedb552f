/*
 * Checks the base services: random numbers, clock, MulDiv, file paths, sleep and beep. Random and
 * Randomize share the global RandSeed, which the fixture does not restore, so each test that draws
 * sets it first. The clock and the beep can be replaced by functions of the test's own; Randomize
 * takes its seed from that same clock, which makes its draws repeatable.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <climits>

#include "platform/system/System.h"

namespace {

// The generator written out independently: one step, then the draw below n.
std::uint32_t NextState(std::uint32_t s) {
    // 0x08088405 is 134775813. The product needs 64 bits before it is cut back to 32.
    return static_cast<std::uint32_t>((std::uint64_t{s} * 0x08088405u + 1u) & 0xFFFFFFFFu);
}
// Scales the 32-bit state down to 0..n-1 by keeping the high half of the product. State 134775814
// with n = 100 gives 13477581400, and dividing by 2^32 leaves 3. n must be positive: a negative
// one would turn into a huge unsigned factor.
int Below(std::uint32_t s, int n) {
    return static_cast<int>((std::uint64_t{s} * std::uint64_t(n)) >> 32);
}

// Restores the real clock and beep whatever a test did.
class SystemTest : public ::testing::Test {
  protected:
    // Runs even when an ASSERT has ended the test early, so a replaced clock or beep can't reach
    // the next test.
    void TearDown() override {
        SetClockForTesting({});
        SetBeepForTesting({});
    }
};

} // namespace

TEST_F(SystemTest, RandomFollowsTheLinearCongruentialGenerator) {
    // Values worked out by hand from state := state * 134775813 + 1.
    RandSeed = 0;
    EXPECT_EQ(Random(100), 0); // state 1
    EXPECT_EQ(RandSeed, 1u);
    EXPECT_EQ(Random(100), 3); // state 134775814
    EXPECT_EQ(RandSeed, 134775814u);
    EXPECT_EQ(Random(29), 24); // state 3698175007
    EXPECT_EQ(RandSeed, 3698175007u);
    EXPECT_EQ(Random(38), 7); // state 870078620

    RandSeed = 0xFFFFFFFFu;
    // The largest range: nearly half the state comes back, which a 32-bit product could not give.
    EXPECT_EQ(Random(INT_MAX), 2080095741); // state 4160191484

    std::uint32_t expected = 12345;
    RandSeed = 12345;
    for (int i = 0; i < 1000; ++i) {
        const int n = 1 + i % 40;
        expected = NextState(expected);
        const int r = Random(n);
        ASSERT_EQ(r, Below(expected, n)) << "draw " << i;
        ASSERT_GE(r, 0);
        ASSERT_LT(r, n);
    }
    EXPECT_EQ(RandSeed, expected);
}

// The state moves exactly one step whatever the range, so a draw that can only give 0 still shifts
// all the later ones.
TEST_F(SystemTest, RandomBelowOneOrLessGivesZeroButStillAdvances) {
    for (int n : {1, 0, -5, INT_MIN}) {
        RandSeed = 3698175007u;
        EXPECT_EQ(Random(n), 0) << n;
        EXPECT_EQ(RandSeed, 870078620u) << n;
    }
}

TEST_F(SystemTest, RandomizeSeedsFromTheClock) {
    // 13:45:07.250 in milliseconds since midnight, that is 49507250, which becomes the seed as it
    // is.
    const int t = ((13 * 60 + 45) * 60 + 7) * 1000 + 250;
    SetClockForTesting([t] { return t; });
    RandSeed = 0;
    Randomize();
    EXPECT_EQ(RandSeed, 49507250u);
    EXPECT_EQ(Random(29), 14);
    EXPECT_EQ(Random(29), 7);
    EXPECT_EQ(Random(29), 17);

    // The same time of day gives the same letters again.
    Randomize();
    EXPECT_EQ(Random(29), 14);
}

TEST_F(SystemTest, RealClockIsTheUniversalTimeOfDay) {
    const QTime utc = QDateTime::currentDateTimeUtc().time();
    const int now = TimeOfDayUtcMs();
    const int expected = utc.msecsSinceStartOfDay();
    ASSERT_GE(now, 0);
    ASSERT_LT(now, 86400000);
    // Allows for the two readings straddling midnight.
    const int diff = (now - expected + 86400000) % 86400000;
    EXPECT_LT(diff, 5000);

    SetClockForTesting([] { return 42; });
    EXPECT_EQ(TimeOfDayUtcMs(), 42);
}

// 10 * 3 / 4 is 7.5 and gives 8; with one sign changed it gives -8. The product must be held in
// more than 32 bits, or INT_MAX * INT_MAX / INT_MAX could not come back whole. A zero divisor or a
// result that doesn't fit gives -1, which a caller can't tell from a true -1 such as -1 * 1 / 2.
// The last row expects -1 too, although its quotient, INT_MIN, would fit.
TEST_F(SystemTest, MulDivRoundsHalvesAwayFromZero) {
    const struct {
        int a, b, c, result;
    } cases[] = {
        {10, 3, 4, 8},
        {-10, 3, 4, -8},
        {10, -3, 4, -8},
        {10, 3, -4, -8},
        {-10, -3, 4, 8},
        {-10, 3, -4, 8},
        {5, 1, 2, 3},
        {-5, 1, 2, -3},
        {-1, 1, 2, -1},
        {1, 1, 2, 1},
        {7, 1, 3, 2},
        {8, 1, 3, 3},
        {-8, 1, 3, -3},
        {0, 5, 7, 0},
        {255, 200, 255, 200},
        {255, -200, 255, -200},
        {128, 480, 256, 240},
        {1, 1, 0, -1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, 2, 1, -1},
        {INT_MIN, 1, 2, -1073741824},
        {INT_MIN, 1, -1, -1},
        {INT_MIN, INT_MIN, INT_MIN, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " * " << c.b << " / " << c.c;
}

// Everything up to the last slash is kept, so adding a file name to the result gives a usable
// path. Without a slash the result is empty.
TEST_F(SystemTest, ExtractFilePathKeepsTheFolderWithItsSlash) {
    const struct {
        const char* name;
        const char* folder;
    } cases[] = {
        {"/usr/games/lexidor", "/usr/games/"},
        {"lexidor", ""},
        {"/", "/"},
        {"bin/", "bin/"},
        {"", ""},
        {"a/b/c.txt", "a/b/"},
        {"./8dico.dmp", "./"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractFilePath(c.name), QString(c.folder)) << c.name;
}

TEST_F(SystemTest, ProgramPathIsTheRunningExecutable) {
    const QString path = ProgramFilePath();
    EXPECT_TRUE(FileExists(path)) << path.toStdString();
    // Ties the test to the name of its executable: renaming the build target means changing this
    // too.
    EXPECT_EQ(QFileInfo(path).fileName(), "System_test");
    EXPECT_EQ(ProgramDir(), QCoreApplication::applicationDirPath() + "/");
}

TEST_F(SystemTest, FileExistsOnlyForRegularFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("8dico.dmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QDir(dir.path()).mkdir("folder");

    EXPECT_TRUE(FileExists(dir.filePath("8dico.dmp")));
    EXPECT_FALSE(FileExists(dir.filePath("7dico.dmp")));
    EXPECT_FALSE(FileExists(dir.filePath("folder")));
    EXPECT_FALSE(FileExists(""));

    // A bare name is looked up in the current directory.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_TRUE(FileExists("8dico.dmp"));
    EXPECT_FALSE(FileExists("folder"));
    QDir::setCurrent(previous);
    // Holds only if the starting directory has no 8dico.dmp of its own.
    EXPECT_FALSE(FileExists("8dico.dmp"));
}

TEST_F(SystemTest, SleepPausesAtLeastTheGivenTime) {
    // A timer due within the pause has expired by its end, undelivered.
    QTimer due;
    due.setSingleShot(true);
    due.setTimerType(Qt::PreciseTimer);
    due.start(15);
    Sleep(20);
    // 0 means overdue but not yet fired. Had Sleep run the event loop, the single-shot timer would
    // have fired and stopped, and remainingTime would be -1.
    EXPECT_EQ(due.remainingTime(), 0);
    Sleep(0);
    Sleep(-1);
}

TEST_F(SystemTest, MessageBeepReachesTheListener) {
    int beeps = 0;
    SetBeepForTesting([&] { ++beeps; });
    MessageBeep();
    MessageBeep(0);
    EXPECT_EQ(beeps, 2);
    SetBeepForTesting({});
    MessageBeep(); // the real beep: nothing to see, must not fail
    EXPECT_EQ(beeps, 2);
}
