#pragma once
// Records the PulseAudio null sink "lexidor_null" of the test's own sound
// server, to hear what the program really played.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include "tests/support/TestSupport.h"

namespace sinkrecorder {

constexpr int kRecordRate = 44100;

constexpr size_t Ms(int ms) {
    return static_cast<size_t>(kRecordRate) * static_cast<size_t>(ms) / 1000;
}

// Stretches of sound: 10 ms windows above a low level, gaps under 30 ms bridged.
struct Burst {
    size_t begin = 0, end = 0;
};
inline std::vector<Burst> Bursts(const std::vector<qint16>& rec) {
    std::vector<Burst> out;
    const size_t win = Ms(10);
    for (size_t i = 0; i + win <= rec.size(); i += win) {
        double e = 0;
        for (size_t k = 0; k < win; ++k)
            e += static_cast<double>(rec[i + k]) * rec[i + k];
        if (std::sqrt(e / static_cast<double>(win)) < 60) continue;
        if (!out.empty() && i - out.back().end <= Ms(30))
            out.back().end = i + win;
        else
            out.push_back({i, i + win});
    }
    return out;
}

// Records the null sink's monitor, mono at 44 100 Hz, into a file: a file
// never holds the recorder up while a synchronous play holds our thread.
class Recorder {
  public:
    Recorder() {
        FPath = FDir.filePath("monitor.raw");
        FProc.setStandardOutputFile(FPath);
        FProc.start("parec", {"--raw", "--device=lexidor_null.monitor", "--format=s16le",
                              "--rate=44100", "--channels=1", "--latency-msec=10"});
    }
    ~Recorder() {
        if (FProc.state() != QProcess::NotRunning) {
            FProc.kill();
            FProc.waitForFinished(3000);
        }
    }

    // True once the recording runs, with some silence already on file.
    bool Running() {
        return FProc.waitForStarted(5000) && testsupport::WaitFor([&] {
                   return QFileInfo(FPath).size() >= static_cast<qint64>(Ms(200) * 2);
               });
    }

    QString Diagnostic() { return QString::fromLocal8Bit(FProc.readAllStandardError()); }

    // The samples recorded so far, while the recording goes on.
    std::vector<qint16> Samples() const {
        QFile f(FPath);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray b = f.readAll();
        const auto* p = reinterpret_cast<const qint16*>(b.constData());
        return std::vector<qint16>(p, p + b.size() / 2);
    }

    // Waits until ms more have been recorded: what is played meanwhile has
    // reached the file, however late the sound server runs on a busy machine.
    bool WaitRecorded(int ms, int timeoutMs = 15000) {
        const qint64 until = QFileInfo(FPath).size() + static_cast<qint64>(Ms(ms) * 2);
        return testsupport::WaitFor([&] { return QFileInfo(FPath).size() >= until; }, timeoutMs);
    }

    // Waits until the first sound has been heard for ms.
    bool WaitHeardFor(int ms, int timeoutMs = 15000) {
        return WaitHeard(
            [ms](const std::vector<qint16>& rec, const std::vector<Burst>& b) {
                return !b.empty() && rec.size() >= b.front().begin + Ms(ms);
            },
            timeoutMs);
    }

    // Waits until count sounds have been heard and the last has been followed
    // by quietMs of silence: the sounds have ended.
    bool WaitEnded(size_t count = 1, int quietMs = 300, int timeoutMs = 15000) {
        return WaitHeard(
            [count, quietMs](const std::vector<qint16>& rec, const std::vector<Burst>& b) {
                return b.size() >= count && rec.size() >= b.back().end + Ms(quietMs);
            },
            timeoutMs);
    }

    // Lets tailMs more reach the file, then stops and returns the samples.
    std::vector<qint16> Stop(int tailMs = 300) {
        WaitRecorded(tailMs);
        FProc.terminate();
        FProc.waitForFinished(3000);
        return Samples();
    }

  private:
    // Waits until what has been recorded satisfies heard(samples, bursts),
    // read again each time 10 ms more have come in.
    template <typename Heard> bool WaitHeard(Heard heard, int timeoutMs) {
        qint64 looked = -1;
        bool met = false;
        return testsupport::WaitFor(
            [&] {
                const qint64 size = QFileInfo(FPath).size();
                if (met || (looked >= 0 && size < looked + static_cast<qint64>(Ms(10) * 2)))
                    return met;
                looked = size;
                const auto rec = Samples();
                met = heard(rec, Bursts(rec));
                return met;
            },
            timeoutMs);
    }

    QTemporaryDir FDir;
    QString FPath;
    QProcess FProc;
};

} // namespace sinkrecorder
