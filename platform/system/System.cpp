/*
 * Gives the program its clocks, random numbers, integer scaling, pauses, file lookup and beep. The
 * two clocks and the beep first try a replacement function held in a static and use the real
 * source when it is empty. The path functions build on one another, from the executable to its
 * folder, the data folder and a file there.
 */
#include "platform/system/System.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <thread>

std::uint32_t RandSeed = 0;

namespace {
std::function<int()>& ClockOverride() {
    static std::function<int()> clock;
    return clock;
}
std::function<qint64()>& MonotonicOverride() {
    static std::function<qint64()> clock;
    return clock;
}
std::function<void()>& BeepOverride() {
    static std::function<void()> beep;
    return beep;
}
} // namespace

int TimeOfDayUtcMs() {
    if (ClockOverride()) return ClockOverride()();
    const QTime t = QDateTime::currentDateTimeUtc().time();
    return ((t.hour() * 60 + t.minute()) * 60 + t.second()) * 1000 + t.msec();
}

void SetClockForTesting(std::function<int()> clock) {
    ClockOverride() = std::move(clock);
}

qint64 MonotonicMs() {
    if (MonotonicOverride()) return MonotonicOverride()();
    // Starts at the first real read, which gives about 0, so only the difference between two
    // readings means something.
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

void SetMonotonicClockForTesting(std::function<qint64()> clock) {
    MonotonicOverride() = std::move(clock);
}

void Randomize() {
    RandSeed = static_cast<std::uint32_t>(TimeOfDayUtcMs());
}

int Random(int n) {
    // Unsigned arithmetic wraps modulo 2^32. The state moves on even when n <= 0, so such a call
    // still shifts the later sequence.
    RandSeed = RandSeed * 134775813u + 1u;
    if (n <= 0) return 0;
    // The high half of state * n stays below n because the state is below 2^32. From a seed of 0,
    // Random(100) gives 0 (state 1), then 3 (state 134775814).
    return static_cast<int>(
        (static_cast<std::uint64_t>(RandSeed) * static_cast<std::uint32_t>(n)) >> 32);
}

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0) return -1;
    const long long product = static_cast<long long>(nNumber) * nNumerator;
    const bool negative = (product < 0) != (nDenominator < 0);
    // Divides magnitudes: MulDiv(-7, 1, 2) has num 7 and den 2, so 3 remainder 1, rounded up to 4
    // and returned as -4.
    const unsigned long long num = product < 0 ? 0ull - static_cast<unsigned long long>(product)
                                               : static_cast<unsigned long long>(product);
    const unsigned long long den =
        nDenominator < 0
            ? 0ull - static_cast<unsigned long long>(static_cast<long long>(nDenominator))
            : static_cast<unsigned long long>(nDenominator);
    // Rounds the magnitude half up, which is half away from zero once the sign is put back.
    const unsigned long long q = num / den + (num % den >= den - num % den ? 1 : 0);
    if (q > 2147483647ull) return -1;
    return negative ? -static_cast<int>(q) : static_cast<int>(q);
}

void Sleep(int ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    else
        std::this_thread::yield();
}

QString ProgramFilePath() {
    // applicationFilePath needs the application object; before there is one, the kernel's link to
    // the running executable answers.
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

QString ProgramDir() {
    return ExtractFilePath(ProgramFilePath());
}

QString ProgramDataDir() {
    // The layout the build was configured for, or Debian's for games (the
    // program in /usr/games, its data in /usr/share/games/lexidor).
    const QString configured =
        QDir::cleanPath(ProgramDir() + QStringLiteral(LEXIDOR_DATA_FROM_PROGRAM)) + u'/';
    const QString games =
        QDir::cleanPath(ProgramDir() + QStringLiteral("../share/games/lexidor")) + u'/';
    // The games folder is taken only when it exists and the configured one does not; with neither,
    // the configured path is returned.
    return !QFileInfo(configured).isDir() && QFileInfo(games).isDir() ? games : configured;
}

QString ProgramFileIn(const QString& folder, const QString& name) {
    const QString first = folder + name;
    if (FileExists(first)) return first;
    const QString installed = ProgramDataDir() + name;
    return FileExists(installed) ? installed : first;
}

QString ExtractFilePath(const QString& fileName) {
    // Without a '/', lastIndexOf gives -1, and left(0) is empty.
    return fileName.left(fileName.lastIndexOf(u'/') + 1);
}

bool FileExists(const QString& fileName) {
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

void MessageBeep(unsigned) {
    if (BeepOverride())
        BeepOverride()();
    else
        QApplication::beep();
}

void SetBeepForTesting(std::function<void()> beep) {
    BeepOverride() = std::move(beep);
}
