#pragma once
// System services: the random generator, the clock, pauses, integer scaling,
// the program's own path, file tests and the default beep.
#include <QString>
#include <cstdint>
#include <functional>

// The random generator's state: a linear congruential generator on 32 bits.
extern std::uint32_t RandSeed;

// Seeds the generator with the time of day (universal time) in milliseconds.
void Randomize();
// Advances the state and returns a value from 0 to n - 1 (0 when n <= 0).
int Random(int n);

// Milliseconds since midnight, universal time: ((h * 60 + m) * 60 + s) * 1000 + ms.
int TimeOfDayUtcMs();
// Replaces the clock read by TimeOfDayUtcMs; an empty function restores the real clock.
void SetClockForTesting(std::function<int()> clock);

// Milliseconds on a clock that only goes forward, for lengths of time (not
// the time of day).
qint64 MonotonicMs();
// Replaces the clock read by MonotonicMs; an empty function restores the real
// one. A test that drives it says how long a timer slept.
void SetMonotonicClockForTesting(std::function<qint64()> clock);

// The time since Start(), on MonotonicMs's clock.
class TStopwatch {
  public:
    void Start() { FStart = MonotonicMs(); }
    qint64 Elapsed() const { return MonotonicMs() - FStart; }

  private:
    qint64 FStart = MonotonicMs();
};

// nNumber * nNumerator / nDenominator with a 64-bit product, rounded to the
// nearest integer (halves away from zero); -1 when nDenominator is 0 or the
// result does not fit in an int.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

// Pauses the calling thread for ms milliseconds.
void Sleep(int ms);

// The full path of the program's own executable.
QString ProgramFilePath();
// The folder of the program's own executable, with a trailing '/'.
QString ProgramDir();
// The folder where the installed program keeps what it reads (dictionaries,
// alarm, help), found from the program's own folder so that the installation
// can be moved: <prefix>/share/lexidor/ for a program in <prefix>/bin/, or
// <prefix>/share/games/lexidor/ for one in <prefix>/games/ as Debian has it.
QString ProgramDataDir();
// Where the program's file name lies: in folder when it is there, else in the
// program's data folder when it is there, else in folder (where a failure to
// open it is then reported).
QString ProgramFileIn(const QString& folder, const QString& name);
// Everything up to and including the last '/'; empty when there is none.
QString ExtractFilePath(const QString& fileName);
// True when the name is a regular file; a relative name is taken from the current directory.
bool FileExists(const QString& fileName);

// The desktop's default beep. The argument (the beep's kind) is accepted and ignored.
void MessageBeep(unsigned type = 0);
// Replaces the beep by the given function (a test listens to the beeps);
// an empty function restores the real beep.
void SetBeepForTesting(std::function<void()> beep);
