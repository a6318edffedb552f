#pragma once
// Records the PulseAudio null sink "lexidor_null" that the test command
// starts, to hear what the program really played.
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

    // Lets the last sound reach the file, then stops and returns the samples.
    std::vector<qint16> Stop(int tailMs = 300) {
        testsupport::Pump(tailMs);
        FProc.terminate();
        FProc.waitForFinished(3000);
        QFile f(FPath);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray b = f.readAll();
        const auto* p = reinterpret_cast<const qint16*>(b.constData());
        return std::vector<qint16>(p, p + b.size() / 2);
    }

  private:
    QTemporaryDir FDir;
    QString FPath;
    QProcess FProc;
};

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

} // namespace sinkrecorder
